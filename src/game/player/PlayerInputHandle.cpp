#include "game/player/PlayerInputHandle.hpp"

#include <cmath>

#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/GestureSelectable.hpp"
#include "engine/services/Services.hpp"
#include "game/player/ChangeRole.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/MoveUp.hpp"
#include "game/player/PlayerController.hpp"

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kNormalizeEpsilon = 0.00001f;
constexpr float kSwipeRight = 90.0f;
constexpr float kSwipeLeft = 270.0f;

// Add and Remove each build their own callback here, so both must name the same object and method
// for the removal to match.
engine::Callback<const engine::Finger&> Listener(PlayerInputHandle& handle,
                                                 void (PlayerInputHandle::*operation)(const engine::Finger&)) {
  return engine::Callback<const engine::Finger&>::Of(handle, operation);
}

// `degrees` wrapped into (-180, 180].
float WrapAngle(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d = 0.0f;  // a tiny negative remainder rounds up to a whole turn
  return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

void PlayerInputHandle::OnEnable() {
  engine::Gestures& gestures = scene().services().gestures();
  gestures.onSwipe.Add(Listener(*this, &PlayerInputHandle::FingerSwipe));
  gestures.onTap.Add(Listener(*this, &PlayerInputHandle::FingerTap));
}

void PlayerInputHandle::OnDisable() {
  engine::Gestures& gestures = scene().services().gestures();
  gestures.onSwipe.Remove(Listener(*this, &PlayerInputHandle::FingerSwipe));
  gestures.onTap.Remove(Listener(*this, &PlayerInputHandle::FingerTap));
}

// The handlers sit two levels below the figure, which carries the commands and the controller.
void PlayerInputHandle::Start() {
  // A selectable set beforehand is kept; if the object has none either, the reference stays empty
  // and PassesFilter asks for no selection.
  if (!RequiredSelectable) RequiredSelectable = gameObject().GetComponent<engine::GestureSelectable>();
  const engine::GameObject& figure = transform().parent()->parent()->gameObject();
  buttonUp = figure.GetComponent<MoveUp>();
  buttonDown = figure.GetComponent<MoveDown>();
  buttonSpace = figure.GetComponent<ChangeRole>();
  playerController = figure.GetComponent<PlayerController>();
}

void PlayerInputHandle::FingerSwipe(const engine::Finger& finger) {
  if (PassesFilter(finger, false)) CheckSwipe(finger, finger.swipeScreenDelta);
}

// Returns false only when the angle test rejects the swipe; true does not mean that a command ran.
bool PlayerInputHandle::CheckSwipe(const engine::Finger& finger, engine::Vector2 swipeDelta) {
  if (CheckAngle) {
    // x comes before y, so up is 0, right is 90 and left is -90. A left swipe therefore matches
    // Angle 270 only after wrapping.
    const float angle = std::atan2(swipeDelta.x, swipeDelta.y) * kRadToDeg;  // clockwise from screen-up
    const float difference = WrapAngle(Angle - angle);
    // The range is half open: a threshold of 90 accepts from -45 up to but not including 45, so
    // neighbouring directions do not share an edge.
    if (difference < -AngleThreshold * 0.5f || difference >= AngleThreshold * 0.5f) return false;
  }
  OnSwipe.Invoke(finger);
  OnSwipeDelta.Invoke(Shape(swipeDelta) * Multiplier);
  // The comparison is exact. An Angle of -90 passes the same direction test as 270 but moves
  // nothing.
  if (Angle == kSwipeRight && !playerController->isDead) {
    buttonDown->Execute(*playerController);
  } else if (Angle == kSwipeLeft && !playerController->isDead) {
    buttonUp->Execute(*playerController);
  }
  return true;
}

// Only the right-swipe handler turns taps into changes of role.
void PlayerInputHandle::FingerTap(const engine::Finger& finger) {
  if (!PassesFilter(finger, true)) return;
  // Without the Angle test, one tap would run the command once for every listening handler.
  if (Angle == kSwipeRight && !playerController->isDead) buttonSpace->Execute(*playerController);
}

bool PlayerInputHandle::PassesFilter(const engine::Finger& finger, bool isTap) const {
  // A handler switched on by a press listens at once but finds its figure in its first frame: a
  // second finger's gesture later in that press's frame goes by.
  if (!playerController) return false;
  if (IgnoreStartedOverGui && finger.startedOverGui) return false;
  if (IgnoreIsOverGui && finger.IsOverGui()) return false;
  if (isTap && RequiredTapCount > 0 && finger.tapCount != RequiredTapCount) return false;
  if (isTap && RequiredTapInterval > 0 && finger.tapCount % RequiredTapInterval != 0) return false;
  return !RequiredSelectable || RequiredSelectable->isSelected;
}

engine::Vector2 PlayerInputHandle::Shape(engine::Vector2 swipeDelta) const {
  switch (Clamp) {
    case ClampType::None:
      return swipeDelta;
    case ClampType::Normalize: {
      const float length = swipeDelta.Magnitude();
      // A swipe of almost no length gives zero instead of a division by a tiny number.
      return length > kNormalizeEpsilon ? swipeDelta / length : engine::Vector2{};
    }
    case ClampType::Direction4: {
      // Each test sees the result of the one before; an exact diagonal meets none of them.
      engine::Vector2 v = swipeDelta;
      // For (3, 1) the second test gives (1, 0), which the last two leave alone.
      if (v.x < -std::abs(v.y)) v = {-1.0f, 0.0f};
      if (v.x > std::abs(v.y)) v = {1.0f, 0.0f};
      if (v.y < -std::abs(v.x)) v = {0.0f, -1.0f};
      if (v.y > std::abs(v.x)) v = {0.0f, 1.0f};
      return v;
    }
    case ClampType::ScaledDelta:
      return swipeDelta * scene().services().gestures().ScalingFactor();
  }
  // Reached when Clamp holds a number outside the enumerators; the swipe then stays unshaped.
  return swipeDelta;
}

void PlayerInputHandle::VisitRefs(engine::RefVisitor& refs) {
  // The selectable may stay empty; the rest is taken from the figure on the first frame.
  refs("RequiredSelectable", RequiredSelectable, engine::Wiring::Optional);
  refs("buttonUp", buttonUp, engine::Wiring::Optional);
  refs("buttonDown", buttonDown, engine::Wiring::Optional);
  refs("buttonSpace", buttonSpace, engine::Wiring::Optional);
  refs("playerController", playerController, engine::Wiring::Optional);
}

}  // namespace game
