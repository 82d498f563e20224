#pragma once

#include "engine/math/Vector.hpp"

namespace desktop::render {

// How a group of shapes is placed and faded as a whole: every point p is drawn at
// p * scale + shift, every colour's alpha is multiplied by alpha. The screens' transitions
// move whole panels this way.
struct Look {
  float scale = 1.0f;
  engine::Vector2 shift{};
  float alpha = 1.0f;

  static Look Moved(engine::Vector2 by, float alpha = 1.0f) { return {1.0f, by, alpha}; }
  static Look ScaledAbout(engine::Vector2 pivot, float scale, float alpha = 1.0f) {
    return {scale, pivot * (1.0f - scale), alpha};
  }

  engine::Vector2 Apply(engine::Vector2 p) const { return p * scale + shift; }
  // This look applied after `inner`.
  Look After(const Look& inner) const {
    return {inner.scale * scale, inner.shift * scale + shift, inner.alpha * alpha};
  }
};

}  // namespace desktop::render
