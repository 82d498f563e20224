#pragma once

#include <string>

namespace platform::online {

struct HttpReply {
  int status = 0;  // 0 when no answer came (no connection, a timeout)
  std::string body;
  std::string error;  // why no answer came
};

struct HttpCall {
  std::string method = "GET";
  std::string url;
  std::string body{};
  std::string token{};  // sent as a bearer credential when given
  std::string rules{};  // the rules version the call is for, so a proxy can route it; none when empty
  bool pack = false;    // sends the body gzip-packed
};

// One blocking HTTP request with libcurl, bounded by short timeouts; for the client's worker thread
// only, never the frame loop.
HttpReply HttpRequest(const HttpCall& call);

}  // namespace platform::online
