// flipstep-server-load: a load benchmark for flipstep-server on loopback. It records bot runs,
// registers players, takes a ticket for every submission and then measures verified submissions a
// second (as many senders as asked, each waiting for its answer), latency at a fixed rate below
// that, and board reads a second. Bounded in count and time; it stops by itself. A ranked run is
// played on its ticket's seed and takes as long to play as it lasts, so the benchmark, which owns
// the throwaway database, gives each ticket the seed of the recording it carries and an issue time
// an hour back.
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "engine/storage/Gzip.hpp"
#include "platform/headless/BotRuns.hpp"
#include "platform/server/Database.hpp"
#include "platform/session/Ticket.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Only the port can be set from the command line; the host stays on loopback.
struct Target {
  std::string host = "127.0.0.1";
  int port = 8080;
};

struct Submission {
  std::string body;  // gzip-packed, as the game's clients send it
  int frames = 0;
};

std::vector<platform::headless::RecordedRun> BotRuns(int seeds) {
  std::vector<platform::headless::RecordedRun> runs;
  platform::session::SessionOptions options;
  options.seed = 1;
  options.runs = seeds;
  options.maxFrames = 20'000ull * static_cast<uint64_t>(seeds);
  for (auto& run : platform::headless::RecordBotRuns(options)) runs.push_back(std::move(run));
  return runs;
}

// A ticket for the sender's player, fitted to the recording it will carry; empty when none came.
std::string FittedTicket(httplib::Client& client, const std::string& token, platform::server::PgConnection& database,
                         uint64_t seed) {
  const auto reply = client.Post("/v1/tickets", {{"Authorization", "Bearer " + token}}, "", "application/json");
  if (!reply || reply->status != 201) return {};
  const auto ticket = platform::session::Ticket::FromJson(nlohmann::json::parse(reply->body, nullptr, false));
  if (!ticket) return {};
  database.Run("fit_ticket", {ticket->id, std::to_string(seed)});
  return ticket->id;
}

// One body for each submission, each on a ticket of its own for the sender that will send it.
std::vector<Submission> Submissions(const Target& target, const std::vector<platform::headless::RecordedRun>& runs,
                                    int count, const std::vector<std::string>& tokens,
                                    platform::server::PgConnection& database) {
  std::vector<Submission> bodies;
  // One kept-alive connection for every ticket, as a client taking them one after another does.
  httplib::Client client(target.host, target.port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  for (int i = 0; i < count && !runs.empty(); ++i) {
    const auto& run = runs[static_cast<size_t>(i) % runs.size()];
    auto recording = run.recording;
    recording.ticket =
        FittedTicket(client, tokens[static_cast<size_t>(i) % tokens.size()], database, recording.replay.options.seed);
    if (recording.ticket.empty()) return {};
    bodies.push_back(
        {engine::Gzip(recording.Submission(run.summary.score).dump()), static_cast<int>(recording.replay.frames)});
  }
  return bodies;
}

// Returns the player's token, or an empty string when there is no answer or the status is not 201;
// main looks for that empty string.
std::string Register(const Target& target, int index) {
  httplib::Client client(target.host, target.port);
  const auto reply =
      client.Post("/v1/players", nlohmann::json{{"name", "load" + std::to_string(index)}}.dump(), "application/json");
  if (!reply || reply->status != 201) return {};
  return nlohmann::json::parse(reply->body)["token"];
}

// Takes its values by copy because it sorts them; no values give 0.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // Picks a measured value without interpolating: of 5 values, 0.5 gives index 2, the middle one,
  // and 0.99 gives 4.95, cut to 4, the largest. The minimum keeps a fraction of 1 inside the
  // vector.
  return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

// Senders fill one Outcome together, under the mutex in Send. Failed submissions add a latency
// too, so there are verified + failed of them.
struct Outcome {
  std::vector<double> latencies;  // seconds
  int verified = 0;
  int failed = 0;
  double seconds = 0.0;
};

// Each sender waits for its answer before the next, or, with a rate, keeps to a timetable so a slow
// answer cannot hide the ones that would have queued behind it.
Outcome Send(const Target& target, const std::vector<Submission>& bodies, size_t first, size_t count,
             const std::vector<std::string>& tokens, double rate) {
  Outcome outcome;
  std::mutex mutex;
  const auto start = Clock::now();
  std::vector<std::thread> senders;
  for (size_t s = 0; s < tokens.size(); ++s) {
    senders.emplace_back([&, s] {
      httplib::Client client(target.host, target.port);
      client.set_keep_alive(true);
      // As libcurl and browsers do: a body written after its headers must not wait for their ack.
      client.set_tcp_nodelay(true);
      client.set_read_timeout(60);
      const httplib::Headers headers = {{"Authorization", "Bearer " + tokens[s]}, {"Content-Encoding", "gzip"}};
      // Sender s sends the bodies made on its player's tickets.
      for (size_t round = 0; round < count / tokens.size(); ++round) {
        const size_t i = round * tokens.size() + s;
        auto due = start;
        if (rate > 0) {
          due +=
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(static_cast<double>(i) / rate));
          std::this_thread::sleep_until(due);
        } else {
          due = Clock::now();
        }
        const auto reply = client.Post("/v1/runs", headers, bodies[first + i].body, "application/json");
        const double latency = std::chrono::duration<double>(Clock::now() - due).count();
        std::lock_guard lock(mutex);
        outcome.latencies.push_back(latency);
        if (reply && reply->status == 201) {
          ++outcome.verified;
        } else {
          ++outcome.failed;
          if (outcome.failed <= 3) std::cerr << "server-load: " << (reply ? reply->body : "no answer") << "\n";
        }
      }
    });
  }
  for (auto& sender : senders) sender.join();
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return outcome;
}

double Reads(const Target& target, int readers, double seconds) {
  std::atomic<long> answered = 0;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int r = 0; r < readers; ++r) {
    threads.emplace_back([&] {
      httplib::Client client(target.host, target.port);
      client.set_keep_alive(true);
      while (Clock::now() < until) {
        const auto reply = client.Get("/v1/boards/leaderboard?limit=10");
        // Only answers with status 200 count towards the rate; others are dropped silently.
        if (reply && reply->status == 200) ++answered;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  return static_cast<double>(answered) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Load benchmark for flipstep-server on loopback"};
  Target target;
  int runs = 200;
  int senders = 4;
  int seeds = 10;
  double rate = 0.0;
  double readSeconds = 5.0;
  int readers = 8;
  std::string databaseUrl;
  app.add_option("--port", target.port, "the server's port on 127.0.0.1");
  app.add_option("--database", databaseUrl, "the server's throwaway PostgreSQL, to fit the tickets")->required();
  app.add_option("--runs", runs, "submissions in each phase")->check(CLI::Range(1, 100'000));
  app.add_option("--senders", senders, "submissions in flight at once")->check(CLI::Range(1, 256));
  app.add_option("--seeds", seeds, "distinct bot runs to record")->check(CLI::Range(1, 1000));
  app.add_option("--rate", rate, "submissions a second for the latency phase (default: half the throughput)");
  app.add_option("--read-seconds", readSeconds, "length of the board-read phase")->check(CLI::Range(0.0, 120.0));
  app.add_option("--readers", readers, "board readers at once")->check(CLI::Range(1, 256));
  apps::AddVersionFlag(app, "flipstep-server-load");
  if (const auto leave = apps::ParseCommandLine(app, argc, argv, "flipstep-server-load")) return *leave;
  engine::Log::SetEcho(false);

  const std::vector<platform::server::Statement> statements = {
      {"fit_ticket", "UPDATE tickets SET seed = $2, issued_at = issued_at - interval '1 hour' WHERE id = $1"}};
  platform::server::PgConnection database(databaseUrl, statements);
  if (!database.IsOpen()) {
    std::cerr << "server-load: cannot reach the database at " << databaseUrl << "\n";
    return 1;
  }
  // Whole rounds of senders, so each sends its own share.
  runs = (runs + senders - 1) / senders * senders;
  std::vector<std::string> tokens;
  for (int s = 0; s < senders; ++s) tokens.push_back(Register(target, s));
  if (std::find(tokens.begin(), tokens.end(), "") != tokens.end()) {
    std::cerr << "server-load: cannot register players on port " << target.port << "\n";
    return 1;
  }
  const auto bodies = Submissions(target, BotRuns(seeds), 2 * runs, tokens, database);
  if (bodies.size() != static_cast<size_t>(2 * runs)) {
    std::cerr << "server-load: cannot take tickets on port " << target.port << "\n";
    return 1;
  }
  double frames = 0;
  for (const auto& body : bodies) frames += body.frames;
  const Outcome full = Send(target, bodies, 0, static_cast<size_t>(runs), tokens, 0.0);
  const double throughput = full.verified / full.seconds;
  const double paced = rate > 0 ? rate : throughput / 2;
  const Outcome half = Send(target, bodies, static_cast<size_t>(runs), static_cast<size_t>(runs), tokens, paced);
  const double reads = readSeconds > 0 ? Reads(target, readers, readSeconds) : 0.0;
  const nlohmann::json report = {
      {"meanFrames", frames / static_cast<double>(bodies.size())},
      {"verifiedRuns", full.verified + half.verified},
      {"verifiedPerSecond", throughput},
      {"fullLoad",
       {{"senders", senders},
        {"p50ms", 1000 * Percentile(full.latencies, 0.5)},
        {"p99ms", 1000 * Percentile(full.latencies, 0.99)},
        {"failed", full.failed}}},
      {"pacedLoad",
       {{"perSecond", paced},
        {"p50ms", 1000 * Percentile(half.latencies, 0.5)},
        {"p99ms", 1000 * Percentile(half.latencies, 0.99)},
        {"failed", half.failed}}},
      {"boardReadsPerSecond", reads},
  };
  std::cout << report.dump() << std::endl;
  return full.failed + half.failed == 0 ? 0 : 1;
}
