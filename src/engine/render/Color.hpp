/*
 * Holds a colour as four floats, with named constants and exact comparison of all four channels.
 * Nothing here clamps a channel.
 */
#pragma once

namespace engine {

// A colour with alpha, each channel 0 to 1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // Only declared here, since Color is incomplete inside its own body; the constexpr definitions
  // follow the struct.
  static const Color white;
  static const Color black;
  static const Color clear;
  static const Color yellow;
  static const Color red;
  static const Color green;
  static const Color blue;

  friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Differs from black in alpha alone.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace engine
