#pragma once

#include <SDL.h>

namespace desktop {

// Whether SDL's GL renderer would draw on the processor (Mesa's llvmpipe and its kin) rather than
// on a graphics card. There SDL's own software renderer is the better choice: it starts and runs
// in a fraction of the time and memory GL on the processor takes.
class RendererChoice {
 public:
  // Before any renderer is made: true when the display offers no direct rendering a GL driver
  // could use, or software GL is asked for. Unsure means false; the made renderer is asked later.
  static bool DisplayHasNoGpu(SDL_Window* window);
  // After: true when an accelerated renderer made on the window is GL on a software rasteriser.
  static bool DrawsInSoftware(SDL_Renderer* renderer);
};

}  // namespace desktop
