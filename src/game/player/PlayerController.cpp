#include "game/player/PlayerController.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void PlayerController::ButtonUp() {}
void PlayerController::ButtonDown() {}
void PlayerController::ButtonSpace() {}
engine::Routine PlayerController::DeleteDelayButton() { co_return; }
void PlayerController::UnActiveEmojiCool() {}
void PlayerController::EndOfLife() {}
void PlayerController::Die() {}
void PlayerController::ShowAdsRewardLife() {}
void PlayerController::SecondChangedOk() {}
void PlayerController::StartNewLife() {}
void PlayerController::TestSameWall(int32_t, engine::GameObject&) {}
void PlayerController::SetWallEqual() {}
void PlayerController::EqualYNextWall(int32_t, engine::GameObject&) {}
void PlayerController::EqualYNextWallNull(int32_t, engine::GameObject*) {}
void PlayerController::Start() {}
void PlayerController::Update() {}
void PlayerController::OnTriggerEnter2D(engine::Collider2D&) {}
void PlayerController::RunButton(const engine::Ref<IPlayerCommand>&) {}
engine::GameObject* PlayerController::SquareDownFrom(const engine::Transform&) const { return nullptr; }

}  // namespace game
