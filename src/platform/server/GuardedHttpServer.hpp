#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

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

 private:
  bool process_and_close_socket(socket_t socket) override;
  void Serve(socket_t socket);
  bool Admit(const std::string& address);
  void Leave(const std::string& address);

  const ConnectionLimits limits_;
  std::mutex mutex_;
  std::map<std::string, int> openByAddress_;
};

}  // namespace platform::server
