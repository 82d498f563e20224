/*
 * Starts video, then makes the surface, then the renderer over it, noting each in the object so
 * that an early return destroys just what was made.
 */
#include "platform/desktop/OffscreenTarget.hpp"

namespace desktop {

std::variant<std::unique_ptr<OffscreenTarget>, std::string> OffscreenTarget::Open(int width, int height) {
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  const auto fail = [](const std::string& what) { return what + ": " + SDL_GetError(); };
  // Set before video starts, because SDL picks its driver then.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL cannot start its video");
  target->started_ = true;
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target->surface_)
    return fail("SDL cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " surface");
  target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
  if (!target->renderer_) return fail("SDL cannot make a software renderer");
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  // Reverse order of creation: the renderer draws into the surface, so it must go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace desktop
