#include "game/player/PlayerInputHandle.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void PlayerInputHandle::FingerSwipe(const engine::Finger&) {}
bool PlayerInputHandle::CheckSwipe(const engine::Finger&, engine::Vector2) { return false; }
void PlayerInputHandle::FingerTap(const engine::Finger&) {}
void PlayerInputHandle::OnEnable() {}
void PlayerInputHandle::OnDisable() {}
void PlayerInputHandle::Start() {}
bool PlayerInputHandle::PassesFilter(const engine::Finger&, bool) const { return false; }
engine::Vector2 PlayerInputHandle::Shape(engine::Vector2 swipeDelta) const { return swipeDelta; }

}  // namespace game
