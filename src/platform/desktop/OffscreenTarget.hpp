#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <variant>

namespace desktop {

// SDL's software renderer drawing into a surface of its own, with no display: the dummy video
// driver is enough, so a replay is filmed, or a test draws, on a machine without a screen.
class OffscreenTarget {
 public:
  // The target, or why SDL could not give one.
  static std::variant<std::unique_ptr<OffscreenTarget>, std::string> Open(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  OffscreenTarget() = default;

  bool started_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace desktop
