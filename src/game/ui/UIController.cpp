#include "game/ui/UIController.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void UIController::SetLeftRightIcon() {}
void UIController::SetDiamond(engine::Text&) {}
void UIController::SetDiamondPlus(engine::Text&) {}
void UIController::Start() {}
void UIController::Update() {}
void UIController::GetScore() {}

}  // namespace game
