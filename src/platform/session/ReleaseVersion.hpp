#pragma once

#include <string_view>

namespace platform::session {

// The version the game is released under (NEWS.md lists what each brought). It is not the rules
// version: a release of new words or a better window changes no run, and strands none.
inline constexpr std::string_view kReleaseVersion = FLIPSTEP_RELEASE_VERSION;

}  // namespace platform::session
