#include "engine/math/Quaternion.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// sin and cos of half an angle, exact when the angle is a multiple of 180 degrees.
void HalfSinCos(float degrees, float& s, float& c) {
  const float half = std::fmod(degrees * 0.5f, 360.0f);
  const float h = half < 0.0f ? half + 360.0f : half;
  if (h == 0.0f) {
    s = 0.0f;
    c = 1.0f;
    return;
  }
  if (h == 90.0f) {
    s = 1.0f;
    c = 0.0f;
    return;
  }
  if (h == 180.0f) {
    s = 0.0f;
    c = -1.0f;
    return;
  }
  if (h == 270.0f) {
    s = -1.0f;
    c = 0.0f;
    return;
  }
  const double r = static_cast<double>(h) * std::numbers::pi / 180.0;
  s = static_cast<float>(std::sin(r));
  c = static_cast<float>(std::cos(r));
}

// Into [0, 360).
float WrapDegrees(double degrees) {
  const double wrapped = degrees < 0.0 ? degrees + 360.0 : degrees;
  return static_cast<float>(wrapped >= 360.0 ? wrapped - 360.0 : wrapped);
}

float ToDegrees(double radians) { return WrapDegrees(radians * 180.0 / std::numbers::pi); }

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  // No turn at all (0 or -0 on each axis) composes to exactly the identity; most objects have none.
  if (degrees.x == 0.0f && degrees.y == 0.0f && degrees.z == 0.0f) return Identity();
  float sx, cx, sy, cy, sz, cz;
  HalfSinCos(degrees.x, sx, cx);
  HalfSinCos(degrees.y, sy, cy);
  HalfSinCos(degrees.z, sz, cz);
  const Quaternion qx{sx, 0.0f, 0.0f, cx};
  const Quaternion qy{0.0f, sy, 0.0f, cy};
  const Quaternion qz{0.0f, 0.0f, sz, cz};
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() for the z-x-y order; at the poles of x the y angle takes all of the turn.
  const double sinX = 2.0 * (static_cast<double>(w) * x - static_cast<double>(y) * z);
  if (sinX >= 0.9999995 || sinX <= -0.9999995) {
    const double ax = sinX > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    const double ay = 2.0 * std::atan2(static_cast<double>(y), static_cast<double>(w));
    return {ToDegrees(ax), ToDegrees(ay), 0.0f};
  }
  const double ax = std::asin(sinX);
  const double ay = std::atan2(2.0 * (static_cast<double>(w) * y + static_cast<double>(x) * z),
                               1.0 - 2.0 * (static_cast<double>(x) * x + static_cast<double>(y) * y));
  const double az = std::atan2(2.0 * (static_cast<double>(w) * z + static_cast<double>(x) * y),
                               1.0 - 2.0 * (static_cast<double>(x) * x + static_cast<double>(z) * z));
  const Vector3 angles{ToDegrees(ax), ToDegrees(ay), ToDegrees(az)};
  // (x, 180, 180) is the same turn as (180 - x, 0, 0): prefer the plain flip about x.
  if (angles.y == 180.0f && angles.z == 180.0f) return {WrapDegrees(180.0 - angles.x), 0.0f, 0.0f};
  return angles;
}

Quaternion Quaternion::Product(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 Quaternion::Turn(Vector3 v) const {
  // v + 2w(q x v) + 2 q x (q x v)
  const Vector3 q{x, y, z};
  const auto cross = [](Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const Vector3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

}  // namespace engine
