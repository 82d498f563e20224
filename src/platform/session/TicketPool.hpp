#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/session/Ticket.hpp"

namespace platform::session {

// The few tickets a client keeps for ranked runs, in `tickets.json` in the data folder: a run's
// start cannot wait for the network, so they are taken from the server in the background and one
// is handed over at once when a run begins. A ticket that has expired, was issued for another
// rules version or to another player is dropped as the pool is read. Not safe across threads:
// a client that fills it on a worker guards it with its own lock.
class TicketPool {
 public:
  static constexpr const char* kFile = "tickets.json";
  static constexpr int kWanted = 3;
  // A ticket this close to its end is not worth starting a run on.
  static constexpr int64_t kMarginSeconds = 60;

  explicit TicketPool(const std::filesystem::path& dataFolder) : file_(dataFolder / kFile) {}

  // The oldest usable ticket of `player`, removed from the pool; nothing when none is left.
  std::optional<Ticket> Take(int64_t player, int64_t now);
  // Usable tickets of `player` left.
  int Count(int64_t player, int64_t now) const;
  void Add(const Ticket& ticket);
  // Every ticket goes (the account changed).
  void Clear();

 private:
  std::vector<Ticket> Usable(int64_t player, int64_t now) const;
  std::vector<Ticket> Read() const;
  void Write(const std::vector<Ticket>& tickets) const;

  std::filesystem::path file_;
};

}  // namespace platform::session
