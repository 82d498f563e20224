/*
 * Keeps a track for each pointer that is down and turns its press, moves and release into tap and
 * swipe callbacks. PointerDown() opens the track; moves and the release need it and pass through
 * Sane() and then MoveTo(), which stores the position and decides whether the press has become a
 * swipe. Report() reads that position, so it must come after MoveTo(). The last tap and the last
 * event time are shared by all pointers, so one finger's swipe ends a tap sequence another began.
 */
#include "engine/services/GestureRecognizer.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

std::string Pointer(const char* event, int pointer) {
  return std::string("Gestures: ignored ") + event + " of pointer " + std::to_string(pointer);
}

}  // namespace

GestureRecognizer::GestureRecognizer(OverGui overGui, float dpi, GestureThresholds thresholds)
    : overGui_(std::move(overGui)), thresholds_(thresholds) {
  if (!std::isfinite(dpi) || dpi <= 0.0f) {
    LogWarning("Gestures: a screen density of " + std::to_string(dpi) + " dpi is not one; using " +
               std::to_string(static_cast<int>(kBaselineDpi)) + " dpi");
    dpi = kBaselineDpi;
  }
  // At 320 dpi this is 2, so the default 8 dp slop is 16 pixels and the 40 dp swipe distance is
  // 80.
  pixelsPerDp_ = dpi / kBaselineDpi;
}

bool GestureRecognizer::Sane(const char* event, int pointer, Vector2 position, double time) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    LogWarning(Pointer(event, pointer) + ": its position is not a number");
    return false;
  }
  if (!std::isfinite(time)) {
    LogWarning(Pointer(event, pointer) + ": its time is not a number");
    return false;
  }
  // Equal times pass, so two pointers may report at one instant. A dropped event leaves lastTime_
  // as it was.
  if (lastTime_ && time < *lastTime_) {
    LogWarning(Pointer(event, pointer) + ": its time " + std::to_string(time) + " s is before the last event's " +
               std::to_string(*lastTime_) + " s");
    return false;
  }
  lastTime_ = time;
  return true;
}

void GestureRecognizer::PointerDown(int pointer, Vector2 position, double time) {
  if (!Sane("a press", pointer, position, time)) return;
  if (fingers_.contains(pointer)) {
    LogWarning("Gestures: pointer " + std::to_string(pointer) + " went down again without coming up; starting over");
  }
  fingers_[pointer] = Track{position, time, overGui_ && overGui_(position), false, false};
  positions_[pointer] = position;
}

void GestureRecognizer::PointerMove(int pointer, Vector2 position, double time) {
  const auto found = fingers_.find(pointer);
  if (found == fingers_.end()) {
    LogWarning(Pointer("a move", pointer) + ", which is not down");
    return;
  }
  if (!Sane("a move", pointer, position, time) || !MoveTo(pointer, found->second, position)) return;
  const Finger finger = Report(pointer, found->second);
  lastTap_.reset();
  onSwipe.Invoke(finger);
}

void GestureRecognizer::PointerUp(int pointer, Vector2 position, double time) {
  const auto found = fingers_.find(pointer);
  if (found == fingers_.end()) {
    LogWarning(Pointer("a release", pointer) + ", which is not down");
    return;
  }
  if (!Sane("a release", pointer, position, time)) return;
  Track track = std::move(found->second);
  // Erased before the handlers run, so activePointers() no longer counts it there. Its entry in
  // positions_ stays for the reported Finger's query.
  fingers_.erase(found);

  // The last stretch may come with the release alone, without a move before it.
  if (MoveTo(pointer, track, position)) {
    lastTap_.reset();
    onSwipe.Invoke(Report(pointer, track));
    return;
  }
  // Compared in float, the thresholds' own precision, so a press of exactly the limit counts.
  const bool tap =
      !track.swiped && !track.leftSlop && static_cast<float>(time - track.downTime) <= thresholds_.tapMaxSeconds;
  if (!tap) {
    lastTap_.reset();
    return;
  }
  // The gap runs from the last release to this press. With the defaults, a release at 1.00 s and a
  // press at 1.25 s within 24 dp give a count of 2; a press at 1.40 s starts again at 1.
  const bool continues =
      lastTap_ && static_cast<float>(track.downTime - lastTap_->upTime) <= thresholds_.multiTapSeconds &&
      Vector2::Distance(lastTap_->position, track.start) <= thresholds_.multiTapSlopDp * pixelsPerDp_;
  const int count = continues ? lastTap_->count + 1 : 1;
  lastTap_ = LastTap{position, time, count};

  Finger finger = Report(pointer, track);
  finger.tapCount = count;
  finger.swipeScreenDelta = {};
  onTap.Invoke(finger);
}

bool GestureRecognizer::MoveTo(int pointer, Track& track, Vector2 position) {
  positions_[pointer] = position;
  const float distance = Vector2::Distance(track.start, position);
  // Never cleared during the press: a finger that strays past the slop and comes back gives no
  // tap.
  if (distance >= thresholds_.touchSlopDp * pixelsPerDp_) track.leftSlop = true;
  if (track.swiped || distance < thresholds_.swipeDistanceDp * pixelsPerDp_) return false;
  track.swiped = true;
  return true;
}

Finger GestureRecognizer::Report(int pointer, const Track& track) const {
  const Vector2 now = positions_.find(pointer)->second;
  const Vector2 moved = now - track.start;
  Finger finger;
  finger.index = pointer;
  finger.startedOverGui = track.startedOverGui;
  finger.screenPosition = now;
  finger.startScreenPosition = track.start;
  finger.swipeScreenDelta = {moved.x, -moved.y};  // the screen's y runs down; a swipe's runs up
  // Looks the position up when asked, so the answer follows the finger after the report.
  // PointerDown() made the entry and nothing here erases it.
  finger.isOverGuiQuery = [this, pointer] { return overGui_ && overGui_(positions_.find(pointer)->second); };
  return finger;
}

}  // namespace engine
