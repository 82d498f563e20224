#include "platform/session/RefusalWords.hpp"

#include <algorithm>
#include <array>

namespace platform::session {
namespace {

// The codes the catalogue words under "refusal." and "name."; a code the client does not know
// yet is worded as a refusal of another kind.
constexpr std::array<std::string_view, 21> kRefusals{
    "no-ticket",      "ticket-unknown", "ticket-not-yours", "ticket-used",           "ticket-expired", "ticket-rules",
    "daily-practice", "seed-mismatch",  "frame-time",       "faster-than-real-time", "too-long",       "too-large",
    "not-a-file",     "bad-recording",  "bad-body",         "run-unfinished",        "replay-budget",  "score-mismatch",
    "player-banned",  "rejected",       "removed"};
constexpr std::array<std::string_view, 5> kNameCodes{"name-taken", "name-blank", "name-invisible", "name-mixed-script",
                                                     "name-rules"};

template <size_t N>
bool Known(const std::array<std::string_view, N>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::string RefusalKey(std::string_view code) {
  return Known(kRefusals, code) ? "refusal." + std::string(code) : std::string("refusal.other");
}

std::string NameKey(std::string_view code) {
  // The board's codes start with "name-"; the catalogue's keys put a dot there.
  return Known(kNameCodes, code) ? "name." + std::string(code.substr(5)) : std::string("name.unavailable");
}

}  // namespace platform::session
