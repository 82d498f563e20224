#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::server {

// How a score server runs; the defaults suit one instance on a small machine.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string databaseUrl{};  // empty: the PG* variables say where
  int workers = 0;            // HTTP workers; 0: four per core
  int rePlayQueue = 8;        // re-plays waiting their turn before 503
  double rePlayCpuSeconds = 10.0;
  uint64_t maxFrames = 2ull * 60 * 60 * 60;  // two hours at 60 frames a second
  size_t maxBodyBytes = 1024 * 1024;
  std::filesystem::path scratch{};  // re-plays' data folders; /dev/shm when it exists
  std::vector<std::string> corsOrigins{};
  double playerRunsPerSecond = 1.0;  // submissions per player; 0: no limit
  double playerBurst = 10.0;
  double addressRequestsPerSecond = 50.0;  // requests per client address; 0: no limit
  double addressBurst = 100.0;
  bool trustForwardedFor = false;  // behind a proxy, the client is the last X-Forwarded-For address
  int readTimeoutSeconds = 5;
  int writeTimeoutSeconds = 5;
  int keepAliveSeconds = 5;
  int keepAliveRequests = 100;
  std::filesystem::path clockFile{};  // tests only: the time is read from this file
};

}  // namespace platform::server
