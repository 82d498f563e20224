#pragma once

namespace engine {

// The device's vibration, where it has one.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

// A device that cannot vibrate (a desktop, the headless runner): nothing happens.
class NoHaptics final : public Haptics {
 public:
  void Vibrate(int) override {}
};

}  // namespace engine
