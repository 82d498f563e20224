#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/session/RulesVersion.hpp"

namespace platform::server {

// How a score server runs; the defaults suit one instance on a small machine.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string databaseUrl{};  // empty: the PG* variables say where
  int workers = 0;            // HTTP workers; 0: four per core
  int rePlaySlots = 0;        // re-plays at once, each in a scene of its own; 0: one per core
  int rePlayQueue = 8;        // re-plays waiting their turn before 503
  double rePlayCpuSeconds = 10.0;
  // The rules version whose runs this instance re-plays: its own build's.
  std::string rulesVersion{session::kRulesVersion};
  // Half an hour at 60 frames a second: the longest runs played so far last a few minutes.
  uint64_t maxFrames = 30ull * 60 * 60;
  // A request's body as it arrives, and a run's recording once unpacked: 30 minutes of a
  // recording come to under 3 MB of JSON.
  size_t maxBodyBytes = 8 * 1024 * 1024;
  int ticketSeconds = 24 * 60 * 60;  // how long a ticket stays good for a run to start on
  int maxOpenTickets = 8;            // a player's unused tickets; a new one past them ends the oldest
  // A run that began longer than this after its ticket was issued is marked "offline".
  int offlineAfterSeconds = 5 * 60;
  // Between the server's clock and a client's: a run's game time may exceed the time since its
  // ticket was issued by this much.
  int realTimeSlackSeconds = 5;
  // A run is held off the boards for an operator to look at when its score is above this (0: never),
  int64_t reviewAbove = 1000;
  // or it beats the player's own best of at least 30 by more than this factor (0: never),
  double reviewJump = 2.0;
  // or it was played on an "offline" ticket and would land in the all-time board's first this many.
  int64_t reviewTop = 100;
  // Recordings kept: every one (0), or only those of the runs under review, each player's bests and
  // the all-time board's first this many.
  int64_t keepRecordingsTop = 0;
  std::filesystem::path scratch{};  // re-plays' data folders; /dev/shm when it exists
  std::vector<std::string> corsOrigins{};
  std::string gameUrl = "/";         // where the page of the boards finds the phone build to watch runs in
  double playerRunsPerSecond = 1.0;  // submissions per player; 0: no limit
  double playerBurst = 10.0;
  double registrationsPerAddressHour = 5.0;  // new players (and recoveries) an address may make an hour
  double registrationsPerSecond = 20.0;      // new players a second in all
  double addressRequestsPerSecond = 50.0;    // requests per client address; 0: no limit
  double addressBurst = 100.0;
  bool trustForwardedFor = false;  // behind a proxy, the client is the last X-Forwarded-For address
  // From a request's first byte to the end of its headers, and from there to the end of its body:
  // nginx sends both at once, so these only bite a client that reaches an instance itself.
  int headerTimeoutSeconds = 3;
  int bodyTimeoutSeconds = 10;
  // Connections one address may hold open; -1: half the workers, or any number behind a proxy (where
  // every connection comes from the proxy, which holds the per-address limits); 0: any number.
  int addressConnections = -1;
  int writeTimeoutSeconds = 5;
  int keepAliveSeconds = 5;
  int keepAliveRequests = 100;
  std::filesystem::path clockFile{};  // tests only: the time is read from this file
};

}  // namespace platform::server
