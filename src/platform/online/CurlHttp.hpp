#pragma once

#include <string>

namespace platform::online {

struct HttpReply {
  int status = 0;  // 0 when no answer came (no connection, a timeout)
  std::string body;
  std::string error;  // why no answer came
};

// One blocking HTTP request with libcurl, bounded by short timeouts; for the client's worker thread
// only, never the frame loop. `token`, when given, goes as a bearer credential.
HttpReply HttpRequest(const std::string& method, const std::string& url, const std::string& body = {},
                      const std::string& token = {});

}  // namespace platform::online
