/*
 * Gestures heard while the handler is enabled pass one shared filter, then reach the listeners and
 * the figure's commands. Those commands are looked up two levels up in the first frame, and until
 * then each gesture is dropped.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/services/Gestures.hpp"
#include "engine/util/CallbackList.hpp"

namespace engine {
class GestureSelectable;
}

namespace game {

class IPlayerCommand;
class PlayerController;

// Turns the gesture platform's swipes and taps into the player's commands. Each instance stands
// for one swipe direction (its Angle); 90 moves down and changes role on taps, 270 moves up.
class PlayerInputHandle : public engine::Cloneable<PlayerInputHandle> {
 public:
  static constexpr std::string_view kClassName = "PlayerInputHandle";
  enum class ClampType : int32_t { None = 0, Normalize = 1, Direction4 = 2, ScaledDelta = 3 };
  using FingerEvent = engine::CallbackList<const engine::Finger&>;
  using Vector2Event = engine::CallbackList<engine::Vector2>;

  bool IgnoreStartedOverGui = true;
  bool IgnoreIsOverGui = false;
  engine::Ref<engine::GestureSelectable> RequiredSelectable;
  // While false, the swipe's own direction is not compared, yet Angle still picks the command.
  bool CheckAngle = false;
  float Angle = 0.0f;
  // Full width in degrees, half to each side: 90 around an Angle of 90 accepts directions above 45
  // and up to 135.
  float AngleThreshold = 90.0f;
  ClampType Clamp = ClampType::None;
  float Multiplier = 1.0f;
  int32_t RequiredTapCount = 0;
  // Passes taps whose count divides by it, so 2 takes the second and fourth; zero skips the test.
  int32_t RequiredTapInterval = 0;
  FingerEvent OnSwipe;
  Vector2Event OnSwipeDelta;
  engine::Ref<IPlayerCommand> buttonUp;
  engine::Ref<IPlayerCommand> buttonDown;
  engine::Ref<IPlayerCommand> buttonSpace;
  engine::Ref<PlayerController> playerController;

  void FingerSwipe(const engine::Finger& finger);
  bool CheckSwipe(const engine::Finger& finger, engine::Vector2 swipeDelta);
  void FingerTap(const engine::Finger& finger);

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool PassesFilter(const engine::Finger& finger, bool isTap) const;
  engine::Vector2 Shape(engine::Vector2 swipeDelta) const;
};

}  // namespace game
