#pragma once

#include <httplib.h>
#include <sys/socket.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::server {

// How long a connection may take over each part of a request, and how many one address may hold.
struct ConnectionLimits {
  int headSeconds = 3;   // from a request's first byte to the end of its headers
  int bodySeconds = 10;  // from there to the end of its body
  int idleSeconds = 5;   // between requests on a kept-alive connection
  int writeSeconds = 5;  // a write to the client
  int requests = 100;    // requests on one connection
  int perAddress = 0;    // connections one address may hold open; 0: any number
};

// The HTTP library's server, with each connection's requests read under deadlines of their own: a
// client that sends a byte at a time cannot hold a worker longer than a request's head and body may
// take, and an address past its share of the workers is told 429 at once. A connection is closed
// after any answer that leaves part of its request unread (a head that did not parse, a body
// refused before it was read), so those bytes are never taken for the next request.
class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(const ConnectionLimits& limits) : limits_(limits) {}

  // A route's method and the path pattern it was registered with.
  struct Route {
    std::string method;
    std::string pattern;
  };
  // The library's own registrations, each kept in routes() as it is made, so the routes this server
  // answers can be checked against the API's description.
  GuardedHttpServer& Get(const std::string& pattern, Handler handler) {
    Keep("GET", pattern);
    httplib::Server::Get(pattern, std::move(handler));
    return *this;
  }
  GuardedHttpServer& Post(const std::string& pattern, Handler handler) {
    Keep("POST", pattern);
    httplib::Server::Post(pattern, std::move(handler));
    return *this;
  }
  GuardedHttpServer& Post(const std::string& pattern, HandlerWithContentReader handler) {
    Keep("POST", pattern);
    httplib::Server::Post(pattern, std::move(handler));
    return *this;
  }
  GuardedHttpServer& Put(const std::string& pattern, Handler handler) {
    Keep("PUT", pattern);
    httplib::Server::Put(pattern, std::move(handler));
    return *this;
  }
  GuardedHttpServer& Put(const std::string& pattern, HandlerWithContentReader handler) {
    Keep("PUT", pattern);
    httplib::Server::Put(pattern, std::move(handler));
    return *this;
  }
  GuardedHttpServer& Delete(const std::string& pattern, Handler handler) {
    Keep("DELETE", pattern);
    httplib::Server::Delete(pattern, std::move(handler));
    return *this;
  }
  GuardedHttpServer& Options(const std::string& pattern, Handler handler) {
    Keep("OPTIONS", pattern);
    httplib::Server::Options(pattern, std::move(handler));
    return *this;
  }
  const std::vector<Route>& routes() const { return routes_; }

  // A body sent to `path` packed with gzip reaches its route as it was sent, for the route to unpack
  // and keep as it is; the request then has the header kPackedGzip in place of its Content-Encoding.
  static constexpr const char* kPackedGzip = "Flipstep-Packed-Gzip";
  void TakePackedBodies(std::string path) { packedPaths_.push_back(std::move(path)); }

  // Once bound: lets the kernel hold as many connections waiting to be accepted as it allows. The
  // library asks for 5, and past them a new client's handshake is dropped and retried a second later.
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

 private:
  void Keep(const char* method, const std::string& pattern) { routes_.push_back({method, pattern}); }
  bool process_and_close_socket(socket_t socket) override;
  void Serve(socket_t socket);
  void KeepPacked(httplib::Request& request) const;
  bool Admit(const std::string& address);
  void Leave(const std::string& address);

  const ConnectionLimits limits_;
  std::mutex mutex_;
  std::map<std::string, int> openByAddress_;
  std::vector<Route> routes_;
  std::vector<std::string> packedPaths_;
};

}  // namespace platform::server
