#pragma once

#include <string_view>

namespace platform::session {

// The version of the game's rules a recording was made with; the build sets it from the project's
// version. A run is only re-played by a build of the same version, since another may play it differently.
inline constexpr std::string_view kGameVersion = FLIPSTEP_GAME_VERSION;

}  // namespace platform::session
