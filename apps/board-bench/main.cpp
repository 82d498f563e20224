// flipstep-board-bench: how long the board's reads and a submission's database work take on a
// board scripts/bench-board has seeded. Readers ask for random players' places, their neighbours,
// pages anywhere on the board and the boards' sizes while writers keep submissions coming (new
// weekly and daily bests at the crowded low scores among them). Prints one JSON line of p99s.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/server/Clock.hpp"
#include "platform/server/Database.hpp"
#include "platform/server/Migrations.hpp"
#include "platform/server/Scoreboard.hpp"

namespace {

using platform::server::Scoreboard;
using Steady = std::chrono::steady_clock;

// Filled by main before any thread starts, then shared by reference with every thread and only
// read. A `players` of 0 means the option was not given.
struct Settings {
  std::string database;
  int64_t players = 0;
  int seconds = 10;
  int readers = 4;
  int writers = 2;
  std::string today;  // YYYY-MM-DD
};

// Milliseconds per call of one kind, from one thread.
struct Timings {
  // Each thread appends to a Timings of its own, so no lock is needed; main pools them after the
  // threads have been joined.
  std::vector<double> rank, around, top, size, submit;
};

// The elapsed time is worked out before push_back runs, so growing the vector is not counted. A
// call that throws leaves no sample.
template <class Work>
void Timed(std::vector<double>& into, Work work) {
  const auto start = Steady::now();
  work();
  into.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
}

// Nearest rank on a sorted copy: 150 samples give ceil(148.5) - 1 = 148, the second largest. Below
// 100 samples it is simply the largest. The empty case must leave first, since size() - 1 would
// wrap around; it is what a run without writers reports for submissions.
double P99(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, static_cast<size_t>(std::ceil(0.99 * samples.size())) - 1)];
}

// As the seeding spreads them: everyone on all time, every fifth player this week, every
// twentieth today.
struct Boards {
  std::string allTime = Scoreboard::kAllTime;
  std::string weekly;
  std::string daily;
  // Falls back to a wider board when the player is not on the one picked: with pick 2, player 40
  // gets daily, 15 gets weekly and 7 gets all time. The reference returned lives only as long as
  // this Boards.
  const std::string& Of(int64_t player, int pick) const {
    if (pick == 2 && player % 20 == 0) return daily;
    if (pick >= 1 && player % 5 == 0) return weekly;
    return allTime;
  }
};

void Read(const Settings& settings, const Boards& boards, const std::atomic<bool>& done, Timings& timings,
          unsigned seed) {
  platform::server::PgConnection db(settings.database, Scoreboard::Statements());
  Scoreboard scores(db);
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int64_t> anyone(1, settings.players);
  std::uniform_int_distribution<int> pick(0, 2);
  // The last start still leaves a full page of ten: 1000 players give 0 to 990. With fewer than
  // ten players the max keeps the upper bound from falling below the lower.
  std::uniform_int_distribution<int64_t> anyPage(0, std::max<int64_t>(0, settings.players - 10));
  while (!done) {
    const int64_t player = anyone(random);
    const std::string& board = boards.Of(player, pick(random));
    Timed(timings.rank, [&] { scores.StandingOf(board, player); });
    Timed(timings.around, [&] { scores.Around(board, player, 2); });
    // About one call in four asks for the start of the board, the others for a random place. It
    // stays on the all-time board because anyPage is sized by the count of all players.
    Timed(timings.top, [&] { scores.Top(Scoreboard::kAllTime, 10, random() % 4 == 0 ? 0 : anyPage(random)); });
    Timed(timings.size, [&] { scores.Size(board); });
  }
}

// A submission's database work: its ticket, then once its run has re-played, keeping it (with the
// review check and its bests) and the answer's places.
void Write(const Settings& settings, const Boards& boards, const std::atomic<bool>& done, Timings& timings,
           unsigned seed) {
  platform::server::PgConnection db(settings.database, Scoreboard::Statements());
  Scoreboard scores(db);
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int64_t> anyone(1, settings.players);
  // Scores average about 25 and crowd towards zero; the cast below drops the fraction, so 17.9 is
  // kept as 17.
  std::exponential_distribution<double> score(1.0 / 25);
  // Tickets new to the database even when the benchmark is run on it again.
  std::mt19937_64 unique(std::random_device{}());
  while (!done) {
    platform::server::VerifiedRun run;
    run.player = anyone(random);
    for (auto& byte : run.recordingHash) byte = static_cast<uint8_t>(random());
    run.score = static_cast<int64_t>(score(random));
    run.rules = "bench";
    run.ticket = "bench-" + std::to_string(unique());
    run.verifiedAt = std::chrono::system_clock::now();
    run.packedRecording = "-";
    // Issued outside Timed, so a submit sample covers only finding the ticket and keeping the run.
    // It has to come first, as the timed part looks this ticket up.
    scores.IssueTicket(run.ticket, run.player, 0, run.rules, run.verifiedAt, run.verifiedAt + std::chrono::hours(1),
                       1000);
    Timed(timings.submit, [&] {
      scores.FindTicket(run.ticket);
      scores.KeepAndPlace(run, false, platform::server::ReviewRules{.jump = 2.0, .top = 100},
                          {boards.allTime, boards.weekly});
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  bool schemaOnly = false;
  CLI::App app{"Times the board's reads and submissions on a seeded board"};
  app.add_option("--database", settings.database, "PostgreSQL URL")->required();
  app.add_flag("--schema-only", schemaOnly, "only bring the database's schema up to date, for the seeding");
  app.add_option("--players", settings.players, "players the board was seeded with")->check(CLI::PositiveNumber);
  app.add_option("--seconds", settings.seconds, "how long to measure")->check(CLI::Range(1, 3600));
  app.add_option("--readers", settings.readers, "threads reading the boards")->check(CLI::Range(1, 64));
  app.add_option("--writers", settings.writers, "threads submitting runs")->check(CLI::Range(0, 64));
  CLI11_PARSE(app, argc, argv);
  // Leaves before the check on --players, so preparing the schema needs only --database.
  if (schemaOnly) {
    platform::server::ApplyMigrations(settings.database, platform::server::AllMigrations());
    return 0;
  }
  // The PositiveNumber check runs only on a value that was given, so a missing --players arrives
  // here as 0. The random player draws start at 1 and need an upper bound no lower.
  if (settings.players < 1) {
    std::cerr << "flipstep-board-bench: --players is needed to measure\n";
    return 2;
  }

  // Read once, so the weekly and daily names come from the same moment and stay fixed even if
  // midnight passes during the run.
  const auto now = std::chrono::system_clock::now();
  Boards boards;
  boards.weekly = Scoreboard::WeeklyBoard(platform::server::WeekOf(now));
  boards.daily = "daily/" + platform::server::TimestampOf(now).substr(0, 10);
  std::atomic<bool> done = false;
  std::atomic<bool> failed = false;
  // Sized in full before any thread starts, because the threads hold references to its elements
  // and a reallocation would leave them dangling.
  std::vector<Timings> timings(static_cast<size_t>(settings.readers + settings.writers));
  std::vector<std::thread> threads;
  for (int i = 0; i < settings.readers + settings.writers; ++i) {
    // Readers take the first slots: with 4 readers and 2 writers, 0 to 3 read and 4 to 5 write, on
    // seeds 1 to 6. `work` and `i` are captured by value because they change with each turn of the
    // loop.
    const auto work = i < settings.readers ? Read : Write;
    threads.emplace_back([&, work, i] {
      // An exception leaving a thread's function would terminate the whole program, so it is
      // turned into a flag that main checks.
      try {
        work(settings, boards, done, timings[static_cast<size_t>(i)], static_cast<unsigned>(i + 1));
      } catch (const std::exception& error) {
        std::cerr << "flipstep-board-bench: " << error.what() << "\n";
        failed = true;
      }
    });
  }
  // Sleeps in steps of one second so that a failed thread ends the wait early, not after the full
  // time.
  for (int second = 0; second < settings.seconds && !failed; ++second)
    std::this_thread::sleep_for(std::chrono::seconds(1));
  // Must be set before the joins, since the workers loop until they see it; each finishes the
  // round it is in.
  done = true;
  for (auto& thread : threads) thread.join();
  if (failed) return 1;

  Timings all;
  for (const Timings& one : timings) {
    // Pools the raw samples by kind, because a p99 of the whole cannot be had from the p99s of
    // single threads.
    for (auto [into, from] : {std::pair{&all.rank, &one.rank},
                              {&all.around, &one.around},
                              {&all.top, &one.top},
                              {&all.size, &one.size},
                              {&all.submit, &one.submit}}) {
      into->insert(into->end(), from->begin(), from->end());
    }
  }
  const auto round = [](double ms) { return std::round(ms * 100) / 100; };
  // The ordered kind of JSON keeps the keys as written here. `reads` counts rank samples, one a
  // round, so 1000 means 1000 rounds of four timed calls.
  std::cout << nlohmann::ordered_json{{"players", settings.players},
                                      {"rank_p99_ms", round(P99(all.rank))},
                                      {"around_p99_ms", round(P99(all.around))},
                                      {"top_p99_ms", round(P99(all.top))},
                                      {"size_p99_ms", round(P99(all.size))},
                                      {"submit_db_p99_ms", round(P99(all.submit))},
                                      {"reads", all.rank.size()},
                                      {"submissions", all.submit.size()}}
                   .dump()
            << "\n";
  return 0;
}
