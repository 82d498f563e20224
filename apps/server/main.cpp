// flipstep-server: the online leaderboard. Each submitted run is re-played with the game's own code
// and kept in PostgreSQL only when it scores what it claims.
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "apps/CommandLine.hpp"
#include "apps/server/AdminCommandLine.hpp"
#include "engine/log/Log.hpp"
#include "platform/server/Clock.hpp"
#include "platform/server/Database.hpp"
#include "platform/server/Migrations.hpp"
#include "platform/server/ScoreServer.hpp"
#include "platform/server/ServerLog.hpp"

namespace {

// "host:port" into the options; false when it is not that.
bool ParseListen(const std::string& listen, platform::server::ServerOptions& options) {
  // The last colon splits, so "[::1]:8080" gives host "[::1]" and port 8080. An empty host, as in
  // ":8080", is refused.
  const size_t colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  try {
    size_t used = 0;
    const int port = std::stoi(listen.substr(colon + 1), &used);
    // std::stoi stops at the first character that is no digit, so the count it used must match the
    // text after the colon: "8080x" uses 4 of 5 and is refused. An empty port or one too large for
    // an int throws, and the catch turns that into false.
    if (used != listen.size() - colon - 1 || port < 0 || port > 65535) return false;
    // Written only once the port has passed, so a refused text leaves the options as they were.
    options.host = listen.substr(0, colon);
    options.port = port;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The log is standard error, which the supervisor (systemd's journal, a pipe) keeps and rotates, so
// SIGHUP has nothing to reopen: it is said in the log and otherwise ignored. The first SIGTERM or
// SIGINT finishes the requests under way; a second stops at once.
void AnswerSignals(platform::server::ScoreServer& server, sigset_t signals) {
  using platform::server::LogLevel;
  using platform::server::ServerLog;
  // Needs no lock, as only the thread running this loop touches it.
  bool stopping = false;
  for (;;) {
    int signal = 0;
    // Takes a pending signal from the set instead of having it delivered, which works only while
    // the signals are blocked in every thread; main blocks them before it starts any.
    if (sigwait(&signals, &signal) != 0) return;
    if (signal == SIGHUP) {
      ServerLog(LogLevel::Info, "SIGHUP ignored: the log is standard error, which has nothing to reopen");
    } else if (!stopping) {
      stopping = true;
      ServerLog(LogLevel::Info, "stopping: finishing the requests under way (send it again to stop at once)");
      // This is an ordinary thread and not a signal handler, so it may log and take locks. The
      // loop then goes round again to hear a second signal.
      server.Stop();
    } else {
      ServerLog(LogLevel::Warning, "stopped at once, with requests under way");
      // Leaves without destructors or exit handlers, which could wait for the requests under way.
      // The code follows the shell's convention: SIGTERM (15) gives 143, SIGINT (2) gives 130.
      std::_Exit(128 + signal);
    }
  }
}

// Exit code 1 stands both for a pending migration and for a database that could not be read; only
// the message on standard error tells them apart.
int MigrationStatus(const std::string& databaseUrl) {
  try {
    const bool current =
        platform::server::PrintMigrationStatus(databaseUrl, platform::server::AllMigrations(), std::cout);
    return current ? 0 : 1;
  } catch (const platform::server::DatabaseError& error) {
    std::cerr << "flipstep-server: cannot read the migrations: " << error.what() << "\n";
    return 1;
  }
}

// Both the trial and the real run go through RevertMigrations, told apart by confirmed. A trial
// that finds the way back possible exits 0 although nothing has changed, so a script can't take 0
// to mean undone.
int MigrationsDown(const std::string& databaseUrl, int version, bool confirmed) {
  try {
    const bool possible = platform::server::RevertMigrations(databaseUrl, platform::server::AllMigrations(), version,
                                                             confirmed, std::cout);
    if (possible && !confirmed) std::cout << "nothing undone yet: add --confirm to undo these\n";
    if (possible && confirmed) std::cout << "undone\n";
    return possible ? 0 : 1;
  } catch (const platform::server::DatabaseError& error) {
    std::cerr << "flipstep-server: nothing undone: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace

// One parse serves four uses: an admin command, migrate status, migrate down, or serving when no
// subcommand is given. The first three return before any signal is blocked or port bound.
int main(int argc, char** argv) {
  CLI::App app{"Flipstep score server: re-plays each submitted run and keeps the verified scores in PostgreSQL"};
  platform::server::ServerOptions options;
#ifdef FLIPSTEP_SERVED_RULES
  options.rulesVersion = FLIPSTEP_SERVED_RULES;  // a test's server of another rules version
#endif
  // The loopback address, so without --listen only programs on the same machine can connect.
  std::string listen = "127.0.0.1:8080";
  app.add_option("--listen", listen, "address and port to listen on (port 0: any free one)");
  app.add_option("--database", options.databaseUrl, "PostgreSQL URL (default: from the PG* variables)");
  app.add_option("--workers", options.workers, "HTTP workers (default: four per core)")->check(CLI::Range(0, 4096));
  app.add_option("--replay-slots", options.rePlaySlots, "re-plays at once in this process (default: one per core)")
      ->check(CLI::Range(0, 4096));
  app.add_option("--replay-queue", options.rePlayQueue, "re-plays that may wait their turn before 503 (default: 8)")
      ->check(CLI::Range(1, 100'000));
  app.add_option("--replay-budget", options.rePlayCpuSeconds, "processor seconds a re-play may take")
      ->check(CLI::Range(0.1, 3600.0));
  app.add_option("--max-frames", options.maxFrames, "frames a ranked run may hold (default: 30 minutes' worth)")
      ->check(CLI::Range(uint64_t{60}, uint64_t{1'000'000'000}));
  // Both bounds are size_t because CLI::Range takes a single type for the two. The upper one is 1
  // GiB, 1,073,741,824 bytes.
  app.add_option("--max-body", options.maxBodyBytes, "bytes a run's body may hold, as sent and once unpacked")
      ->check(CLI::Range(size_t{1024}, size_t{1} << 30));
  // From a minute to a week, 604,800 seconds.
  app.add_option("--ticket-seconds", options.ticketSeconds, "seconds a ticket stays good for a run to start on")
      ->check(CLI::Range(60, 7 * 24 * 60 * 60));
  app.add_option("--max-open-tickets", options.maxOpenTickets,
                 "unused tickets a player may hold; a new one past them ends the oldest")
      ->check(CLI::Range(1, 1'000'000));
  app.add_option("--review-above", options.reviewAbove,
                 "hold a run scoring above this for an operator's review (0: never; default 1000)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--review-jump", options.reviewJump,
                 "hold a run beating the player's own best of at least 30 by more than this factor (0: never)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--review-top", options.reviewTop,
                 "hold a run played on an offline ticket that would land in the first this many")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--keep-recordings-top", options.keepRecordingsTop,
                 "keep only the recordings of runs under review, each player's bests and the first this many "
                 "(0: keep every recording)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--offline-after", options.offlineAfterSeconds,
                 "seconds between a ticket's issue and its run's start past which the run is marked offline")
      ->check(CLI::Range(0, 7 * 24 * 60 * 60));
  // Checked while parsing, so a folder that doesn't exist is refused before the database is
  // touched.
  app.add_option("--scratch", options.scratch, "folder for the re-plays' data (default: /dev/shm)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--cors-origin", options.corsOrigins, "an origin whose pages may call the server ('*': any)");
  app.add_option("--game-url", options.gameUrl,
                 "where the page of the boards (/boards) finds the phone build that plays its runs (default: /)");
  app.add_option("--player-rate", options.playerRunsPerSecond, "runs a second per player (0: no limit)")
      ->check(CLI::Range(0.0, 1e6));
  app.add_option("--player-burst", options.playerBurst, "runs a player may send at once")->check(CLI::Range(1.0, 1e6));
  app.add_option("--registrations-per-address", options.registrationsPerAddressHour,
                 "new players (and recoveries) an address may make an hour (default: 5)")
      ->check(CLI::PositiveNumber);
  app.add_option("--registration-rate", options.registrationsPerSecond, "new players a second in all (default: 20)")
      ->check(CLI::PositiveNumber);
  app.add_option("--address-rate", options.addressRequestsPerSecond, "requests a second per address (0: no limit)")
      ->check(CLI::Range(0.0, 1e9));
  app.add_option("--address-burst", options.addressBurst, "requests an address may send at once")
      ->check(CLI::Range(1.0, 1e9));
  app.add_option("--address-connections", options.addressConnections,
                 "connections an address may hold open (0: any number; default: half the workers, or any number "
                 "with --trust-forwarded-for)")
      ->check(CLI::Range(0, 100'000));
  app.add_flag("--trust-forwarded-for", options.trustForwardedFor,
               "take the client's address from X-Forwarded-For (only behind a proxy that sets it)");
  app.add_option("--header-timeout", options.headerTimeoutSeconds,
                 "seconds from a request's first byte to the end of its headers (default: 3)")
      ->check(CLI::Range(1, 300));
  app.add_option("--body-timeout", options.bodyTimeoutSeconds,
                 "seconds from the end of a request's headers to the end of its body (default: 10)")
      ->check(CLI::Range(1, 3600));
  app.add_option("--write-timeout", options.writeTimeoutSeconds, "seconds a write to a client may wait")
      ->check(CLI::Range(1, 300));
  app.add_option("--keep-alive", options.keepAliveSeconds, "seconds an idle connection stays open")
      ->check(CLI::Range(1, 3600));
  app.add_option("--clock-file", options.clockFile, "for tests: read the time (seconds since 1970) from this file")
      ->check(CLI::ExistingFile);
  auto* migrate = app.add_subcommand("migrate", "the database's schema");
  // "migrate" alone is a parse error, so once it is given either status or down has been parsed.
  migrate->require_subcommand(1);
  auto* migrateStatus = migrate->add_subcommand(
      "status", "each migration this build has, applied (with when) or pending; exits 1 while one is pending");
  auto* migrateDown = migrate->add_subcommand(
      "down", "undoes the migrations newer than --to, newest first (take a backup with scripts/backup-db first)");
  // The 0 never acts as a default, since --to is required: going back to before the first
  // migration has to be typed out.
  int downTo = 0;
  bool confirmed = false;
  migrateDown->add_option("--to", downTo, "the migration to go back to (0: before the first)")
      ->required()
      ->check(CLI::NonNegativeNumber);
  migrateDown->add_flag("--confirm", confirmed, "undo them; without it, only say what would be undone");
  // Has to be built before the parse, which would otherwise not know "admin", and stays alive to
  // the end of main for the parser's references into it.
  apps::AdminCommandLine admin(app);
  apps::AddVersionFlag(app, "flipstep-server", options.rulesVersion);
  // A value here means the process is to end now with that code; past this line the options hold
  // what the command line gave.
  if (const auto leave = apps::ParseCommandLine(app, argc, argv, "flipstep-server")) return *leave;
  // The subcommands are handled ahead of ParseListen, so a malformed --listen doesn't stop them.
  if (admin.chosen()) return apps::Leave(admin.Run(options), "flipstep-server");
  if (migrateStatus->parsed()) return MigrationStatus(options.databaseUrl);
  if (migrateDown->parsed()) return MigrationsDown(options.databaseUrl, downTo, confirmed);
  if (!ParseListen(listen, options)) {
    std::cerr << "flipstep-server: --listen takes HOST:PORT, not " << listen << "\n";
    return apps::kUsageError;
  }
  engine::Log::SetEcho(false);

  // Every thread started from here on leaves SIGTERM, SIGINT and SIGHUP to the one that waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
  // New threads inherit this mask, so it has to be set before the first one starts. A thread with
  // SIGTERM unblocked could be handed the signal, whose default action ends the process. A signal
  // that comes before AnswerSignals is running stays pending, and sigwait then picks it up.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    // Done before the server is built and bound, so a database that can't be readied ends the
    // process before it takes a request.
    platform::server::ApplyMigrations(options.databaseUrl, platform::server::AllMigrations());
  } catch (const platform::server::DatabaseError& error) {
    std::cerr << "flipstep-server: cannot ready the database: " << error.what() << "\n";
    return 1;
  }
  platform::server::ScoreServer server(options, options.clockFile.empty()
                                                    ? platform::server::SystemClock()
                                                    : platform::server::FileClock(options.clockFile));
  // Gives the port actually bound, which differs from options.port when that is 0; the "listening"
  // line below therefore reports this one. A negative value means failure.
  const int port = server.Bind();
  if (port < 0) {
    std::cerr << "flipstep-server: cannot listen on " << listen << "\n";
    return 1;
  }
  // Started only after Bind has succeeded, so the early returns above leave no thread behind. The
  // set is copied into the lambda, while the server is shared by reference because Stop must reach
  // the one being served.
  std::thread signalled([&server, signals] { AnswerSignals(server, signals); });
  // Not joined, because the thread goes back to sigwait even after a stop, and a join would keep
  // main from returning until another signal came.
  signalled.detach();
  platform::server::ServerLog(
      platform::server::LogLevel::Info, "listening",
      {{"address", "http://" + options.host + ":" + std::to_string(port)}, {"rules", options.rulesVersion}});
  // Holds the main thread while requests are served; Stop, called from the signal thread, is what
  // brings it back. Its result decides the exit code.
  const bool served = server.Serve();
  platform::server::ServerLog("stopped");
  return served ? 0 : 1;
}
