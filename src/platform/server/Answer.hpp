#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform::server {

// What an endpoint answers: a status and a JSON body; errors are {"error": "..."}.
struct Answer {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();
  int retryAfter = 0;  // seconds, sent as Retry-After when above 0

  static Answer Error(int status, std::string message, int retryAfter = 0) {
    return Answer{status, {{"error", std::move(message)}}, retryAfter};
  }
};

}  // namespace platform::server
