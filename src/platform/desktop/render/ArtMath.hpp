/*
 * Small inline helpers for drawing computed art: eases, an integer hash and arithmetic on float
 * colours. Nothing here keeps state, so a result depends only on the arguments. The eases clamp
 * their input to 0 to 1, while Lerp and Mix run on past either end when t leaves that range.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/math/Vector.hpp"
#include "engine/render/Color.hpp"

namespace desktop::render {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2.0f * kPi;

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Floor rounds down, so negative input wraps as well: -0.25 gives 0.75. Positions that drift left
// rely on this.
inline float Fract(float t) { return t - std::floor(t); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

inline float EaseOutCubic(float t) {
  const float u = 1.0f - Clamp01(t);
  return 1.0f - u * u * u;
}
inline float EaseInCubic(float t) {
  const float u = Clamp01(t);
  return u * u * u;
}
// Overshoots a little before settling, for things that pop in.
inline float EaseOutBack(float t) {
  constexpr float kOvershoot = 1.70158f;
  const float u = Clamp01(t) - 1.0f;
  // u runs from -1 to 0, so the result starts at 0 and ends at 1. Halfway, u is -0.5 and the
  // result is about 1.09.
  return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

// A repeatable pseudo-random number in [0, 1) for a pair of integers: art that looks scattered
// yet is the same on every frame and every machine.
inline float Hash01(int32_t a, int32_t b = 0) {
  // Unsigned arithmetic wraps, so negative or large inputs are well defined. The offset on b keeps
  // the pair (0, 0) from starting at zero, which the steps below would leave at zero.
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ (static_cast<uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
  // up to 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

inline engine::Color Rgb(uint32_t hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline engine::Color WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
inline engine::Color Faded(engine::Color c, float share) { return {c.r, c.g, c.b, c.a * share}; }
inline engine::Color Tinted(engine::Color c, engine::Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
inline engine::Color Brighter(engine::Color c, float amount) { return Mix(c, {1.0f, 1.0f, 1.0f, c.a}, amount); }
inline engine::Color Darker(engine::Color c, float amount) { return Mix(c, {0.0f, 0.0f, 0.0f, c.a}, amount); }

// Hue in turns (0 to 1), saturation and value 0 to 1.
inline engine::Color Hsv(float hue, float saturation, float value, float alpha = 1.0f) {
  // Whole turns wrap, so hue 1 is red like hue 0. Hue 0.5 gives h = 3, where x is 0 at full
  // saturation and value: green is 0 and blue is 1, plus x in green, which makes the sector's
  // start.
  const float h = Fract(hue) * 6.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0.0f, g = 0.0f, b = 0.0f;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, alpha};
}

}  // namespace desktop::render
