#pragma once

#include "engine/math/Vector.hpp"
#include "engine/ui/Rect.hpp"

namespace desktop::render {

// The game's 9:16 frame inside an output of any shape: the 1080 x 1920 reference screen scaled
// to fit whole and centred, as the on-screen controls are laid out. The world is seen around it
// too, as far as the camera's fit to the real shape reaches.
class Letterbox {
 public:
  Letterbox(int outputWidth, int outputHeight);

  const engine::Rect& frame() const { return frame_; }
  // The whole output, which the world fills whatever its shape.
  engine::Rect output() const {
    return {0.0f, 0.0f, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
  }
  // Output pixels per reference pixel.
  float scale() const { return scale_; }
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }

  // A rectangle or point given on the reference screen, in output pixels.
  engine::Rect Map(const engine::Rect& reference) const;
  engine::Vector2 Map(engine::Vector2 reference) const;

 private:
  int outputWidth_;
  int outputHeight_;
  float scale_;
  engine::Rect frame_;
};

}  // namespace desktop::render
