#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <variant>

#include "platform/server/BoundedTaskQueue.hpp"
#include "platform/server/Clock.hpp"
#include "platform/server/GuardedHttpServer.hpp"
#include "platform/server/Metrics.hpp"
#include "platform/server/RateLimiter.hpp"
#include "platform/server/ScoreService.hpp"
#include "platform/server/ServerOptions.hpp"

namespace platform::server {

// The score server's HTTP side: routes, CORS for the configured origins, the per-address limit,
// timeouts, the size cap, keep-alive and the bounded pool of workers, over ScoreService.
class ScoreServer {
 public:
  ScoreServer(const ServerOptions& options, Clock clock);

  // The port it listens on (the one asked for, or the one given for port 0); -1 when it cannot bind.
  int Bind();
  // Answers requests until Stop; then finishes those under way and returns. False on a listen error.
  bool Serve();
  // Safe from any thread.
  void Stop() { http_.stop(); }
  // Every route it answers, as registered: the method and the path's pattern.
  const std::vector<GuardedHttpServer::Route>& routes() const { return http_.routes(); }

 private:
  void Route();
  void Send(httplib::Response& response, const Answer& answer) const;
  // A run's body unpacked, with the bytes as they came when the client packed them.
  struct SentBody {
    std::string text;
    std::string packed;
  };
  std::variant<SentBody, Answer> RunBody(const httplib::Request& request, const httplib::ContentReader& read) const;
  httplib::Server::HandlerResponse BeforeRoute(const httplib::Request& request, httplib::Response& response);
  void AllowOrigin(const httplib::Request& request, httplib::Response& response) const;
  std::string ClientAddress(const httplib::Request& request) const;
  void Logged(const httplib::Request& request, const httplib::Response& response);
  void Failed(const httplib::Request& request, httplib::Response& response, const std::exception_ptr& failure);
  const std::string& RequestIdOf(const httplib::Request& request, httplib::Response& response);

  ServerOptions options_;
  Metrics metrics_;
  ScoreService service_;
  RateLimiter addressLimit_;
  GuardedHttpServer http_;
  std::atomic<BoundedTaskQueue*> workers_{nullptr};
  // Request ids: this instance's random prefix, then a count.
  const std::string requestIdPrefix_;
  std::atomic<uint64_t> requests_{0};
};

// The route a request counts under in the metrics: its method and path with the ids left out.
std::string RouteOf(const std::string& method, const std::string& path);

}  // namespace platform::server
