/*
 * Keeps the tickets in one small JSON file that is read afresh for each request, with no copy held
 * in memory. Taking and counting go through the same filter, so a ticket that is counted is one
 * that could be taken at that moment. Adding works on the unfiltered list and keeps it in order of
 * issue, which is what lets taking hand out the front.
 */
#include "platform/session/TicketPool.hpp"

#include <algorithm>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/session/RulesVersion.hpp"

namespace platform::session {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxTickets = 16;

}  // namespace

std::vector<Ticket> TicketPool::Read() const {
  const engine::FileContent text = engine::ReadFileUpTo(file_, kMaxFileBytes);
  std::vector<Ticket> tickets;
  if (text.status != engine::FileContent::Status::kRead) return tickets;
  // With exceptions off, malformed text parses to a discarded value, which is_object() then turns
  // away.
  const auto root = nlohmann::json::parse(text.bytes, nullptr, false);
  if (!root.is_object() || !root.contains("tickets") || !root["tickets"].is_array()) {
    engine::Log::Warning("The kept tickets could not be read; new ones will be taken");
    return tickets;
  }
  for (const auto& entry : root["tickets"]) {
    if (auto ticket = Ticket::FromJson(entry)) tickets.push_back(std::move(*ticket));
  }
  return tickets;
}

void TicketPool::Write(const std::vector<Ticket>& tickets) const {
  nlohmann::json list = nlohmann::json::array();
  for (const Ticket& ticket : tickets) list.push_back(ticket.ToJson());
  engine::WriteFileAtomically(file_, nlohmann::json{{"tickets", list}}.dump());
}

std::vector<Ticket> TicketPool::Usable(int64_t player, int64_t now) const {
  std::vector<Ticket> tickets = Read();
  std::erase_if(tickets, [&](const Ticket& ticket) {
    // The margin's edge counts as expired: with expiresAt 1000, a ticket is kept at 939 and
    // dropped at 940.
    return ticket.player != player || ticket.rules != kRulesVersion || ticket.expiresAt - kMarginSeconds <= now;
  });
  return tickets;
}

std::optional<Ticket> TicketPool::Take(int64_t player, int64_t now) {
  std::vector<Ticket> tickets = Usable(player, now);
  if (tickets.empty()) return std::nullopt;
  Ticket taken = tickets.front();
  tickets.erase(tickets.begin());
  // Writes back the filtered list, so unusable tickets leave the file here too; when nothing was
  // usable, the file stays as it was.
  Write(tickets);
  return taken;
}

int TicketPool::Count(int64_t player, int64_t now) const { return static_cast<int>(Usable(player, now).size()); }

void TicketPool::Add(const Ticket& ticket) {
  std::vector<Ticket> tickets = Read();
  tickets.push_back(ticket);
  std::sort(tickets.begin(), tickets.end(), [](const Ticket& a, const Ticket& b) { return a.issuedAt < b.issuedAt; });
  // Sorted by issue time, the surplus at the front is the oldest: of 17 tickets, the first goes
  // and 16 stay.
  if (tickets.size() > kMaxTickets) tickets.erase(tickets.begin(), tickets.end() - kMaxTickets);
  Write(tickets);
}

void TicketPool::Clear() {
  std::error_code error;
  // The error_code overload reports a failure without throwing, and a file that is already gone is
  // no error.
  std::filesystem::remove(file_, error);
}

}  // namespace platform::session
