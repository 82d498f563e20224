#pragma once

#include <optional>
#include <string>

namespace desktop {

// The video driver SDL falls back on when there is no display to open a window on ("offscreen",
// "dummy"): a game there plays where nobody sees it. Nothing when SDL found a real display, when
// SDL_VIDEODRIVER chose the driver on purpose, or when video cannot start at all (the window
// says why). Leaves SDL's video started for the window.
std::optional<std::string> UnseenVideoDriver();

}  // namespace desktop
