#include "platform/desktop/UnseenDisplay.hpp"

#include <SDL.h>

#include <string_view>

namespace desktop {

std::optional<std::string> UnseenVideoDriver() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // Started either way, so that whatever surrounds this call surrounds SDL's video start.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || (asked && *asked)) return std::nullopt;
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") return std::string(driver);
  return std::nullopt;
}

}  // namespace desktop
