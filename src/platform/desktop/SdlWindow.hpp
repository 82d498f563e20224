#pragma once

#include <SDL.h>

#include <memory>

#include "platform/desktop/PointerMapper.hpp"

namespace desktop {

// The game's window and its renderer: portrait, resizable, drawn at the full pixel density of
// the display, presented in step with the display when the driver can.
class SdlWindow {
 public:
  struct Settings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
  };

  // Null, with the reason logged, when there is no display to open a window on.
  static std::unique_ptr<SdlWindow> Open(const Settings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  WindowSizes Sizes() const;
  void ToggleFullscreen();
  // Display frames per second; 60 when the display does not say.
  double RefreshRate() const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ttf_ = false;
};

}  // namespace desktop
