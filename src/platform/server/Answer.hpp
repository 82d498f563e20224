#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform::server {

// What an endpoint answers: a status and a JSON body; errors are {"error": "..."}, and a refusal a
// client words for the player adds its reason as a code: {"error": "...", "code": "ticket-used"}.
struct Answer {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();
  int retryAfter = 0;  // seconds, sent as Retry-After when above 0

  static Answer Error(int status, std::string message, int retryAfter = 0) {
    return Answer{status, {{"error", std::move(message)}}, retryAfter};
  }
  static Answer Refused(int status, std::string code, std::string message, int retryAfter = 0) {
    return Answer{status, {{"error", std::move(message)}, {"code", std::move(code)}}, retryAfter};
  }
};

}  // namespace platform::server
