#pragma once

#include <functional>
#include <optional>

#include "engine/services/GestureThresholds.hpp"
#include "engine/services/Gestures.hpp"
#include "engine/services/LogsToScene.hpp"
#include "engine/util/FlatMap.hpp"

namespace engine {

// Turns pointer events into taps and swipes, each pointer on its own. A swipe is reported once,
// as soon as the finger has gone the swipe distance, so the game reacts mid-drag; that finger
// then gives no tap. A tap is reported on release without waiting to see whether another
// follows: tapCount tells a double tap from a single one. Events that make no sense (unknown
// pointer, position not a number, time going backwards) are dropped with a warning. A reported
// Finger's over-a-control query asks the recogniser, so it is good while the recogniser lives.
class GestureRecognizer : public Gestures, public LogsToScene {
 public:
  // Whether a screen point lies over an on-screen control.
  using OverGui = std::function<bool(Vector2)>;
  // The density at which one pixel is one dp.
  static constexpr float kBaselineDpi = 160.0f;

  explicit GestureRecognizer(OverGui overGui = {}, float dpi = kBaselineDpi, GestureThresholds thresholds = {});

  float ScalingFactor() const override { return pixelsPerDp_; }
  const GestureThresholds& thresholds() const { return thresholds_; }
  // Pointers currently down.
  int activePointers() const { return static_cast<int>(fingers_.size()); }

  // A pointer that goes down again without having come up starts over (its up was lost).
  void PointerDown(int pointer, Vector2 position, double time) override;
  void PointerMove(int pointer, Vector2 position, double time) override;
  void PointerUp(int pointer, Vector2 position, double time) override;

 private:
  struct Track {
    Vector2 start;
    double downTime = 0.0;
    bool startedOverGui = false;
    bool leftSlop = false;
    bool swiped = false;
  };
  struct LastTap {
    Vector2 position;
    double upTime = 0.0;
    int count = 0;
  };

  bool Sane(const char* event, int pointer, Vector2 position, double time);
  // Follows the finger to `position`; true when that makes it a swipe.
  bool MoveTo(int pointer, Track& track, Vector2 position);
  Finger Report(int pointer, const Track& track) const;

  OverGui overGui_;
  float pixelsPerDp_ = 1.0f;
  GestureThresholds thresholds_;
  FlatMap<int, Track> fingers_;
  // Where each pointer is now, or was last: a reported Finger's query answers for it.
  FlatMap<int, Vector2> positions_;
  std::optional<LastTap> lastTap_;
  std::optional<double> lastTime_;
};

}  // namespace engine
