#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A frame's pixels: rows from the top, four bytes per pixel (red, green, blue, alpha).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Opaque black, for a platform that draws nothing.
Picture BlankPicture(int width, int height);

}  // namespace engine
