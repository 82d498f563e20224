#pragma once

#include <string_view>

namespace platform::session {

// The version of what decides a run: the game's code and content as a re-play meets them. It moves
// only when a change alters a trace (a rule, a timing, a random draw), never with the release, so a
// release that changes nothing a run depends on strands no run waiting to be sent. A score server
// re-plays the runs of its own rules version and sends others on their way.
inline constexpr std::string_view kRulesVersion = FLIPSTEP_RULES_VERSION;

}  // namespace platform::session
