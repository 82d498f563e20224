#pragma once

namespace engine {

// The screen in pixels, and the resolution the game last asked for.
struct Screen {
  int width = 1080;
  int height = 1920;

  struct Resolution {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
  };
  Resolution requested{};
  bool hasRequest = false;

  void SetResolution(int w, int h, bool fullScreen) {
    requested = {w, h, fullScreen};
    hasRequest = true;
  }
};

}  // namespace engine
