/*
 * Builds an opaque black picture, taking negative sizes as zero; a 2 x 1 picture holds 0 0 0 255
 * twice.
 */
#include "engine/services/Picture.hpp"

#include <algorithm>

namespace engine {

Picture BlankPicture(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  Picture picture{width, height, {}};
  picture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  return picture;
}

}  // namespace engine
