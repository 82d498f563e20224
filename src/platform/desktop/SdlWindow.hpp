#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/PointerMapper.hpp"
#include "platform/desktop/WindowPlace.hpp"

namespace desktop {

// The game's window and its renderer: portrait, resizable, drawn at the full pixel density of
// the display, presented in step with the display when the driver can.
class SdlWindow {
 public:
  struct Settings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // The desktop program's window: fitted to its display the first time, then opened where it was
    // left (`kept`, brought onto the displays there are now). Otherwise it opens at width x height,
    // centred, as a page's canvas and the tests want it.
    bool placeOnDisplay = false;
    std::optional<WindowPlace> kept{};
  };

  // Null, with the reason logged, when there is no display to open a window on.
  static std::unique_ptr<SdlWindow> Open(const Settings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  WindowSizes Sizes() const;
  void ToggleFullscreen();
  // Follows the window's moves and resizes while it is not full screen, for Place().
  void Notice(const SDL_WindowEvent& event);
  // Where the window stands when not full screen, and whether it is full screen now.
  WindowPlace Place() const;
  // Display frames per second; 60 when the display does not say.
  double RefreshRate() const;

 private:
  SdlWindow() = default;

  void NoteWindowedFrame();

  SDL_Window* window_ = nullptr;
  ScreenArea windowed_;
  // As the game asked: a display without a window manager leaves SDL's own flags unsure.
  bool fullscreen_ = false;
  SDL_Renderer* renderer_ = nullptr;
  bool ttf_ = false;
};

}  // namespace desktop
