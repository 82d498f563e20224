#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::session {

// A ranked run's permission from the score server: the seed the run is played on, when it was
// issued and until when a run may start on it, and the rules version of the server that issued
// it. One run uses it; the server refuses a run on any other player's ticket, or on one used before.
struct Ticket {
  // Seeds stay below 2^53 so that a browser's numbers carry them exactly.
  static constexpr uint64_t kMaxSeed = (uint64_t{1} << 53) - 1;

  std::string id;
  uint64_t seed = 0;
  int64_t issuedAt = 0;   // seconds since 1970, UTC, by the server's clock
  int64_t expiresAt = 0;  // a run must start before this
  std::string rules;
  int64_t player = 0;  // whose it is
  // A daily ticket: the day (YYYY-MM-DD, UTC) whose shared seed it carries, and whether it is only
  // practice (the player has had the day's ranked attempt). Empty for an ordinary ranked ticket.
  std::string day{};
  bool practice = false;

  nlohmann::json ToJson() const;
  // The ticket a server's answer or a kept pool holds, or nothing when the JSON is not one.
  static std::optional<Ticket> FromJson(const nlohmann::json& value);

  friend bool operator==(const Ticket&, const Ticket&) = default;
};

}  // namespace platform::session
