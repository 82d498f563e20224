#include "game/ui/UIController.hpp"

#include <array>
#include <charconv>
#include <string>

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIShop.hpp"

namespace game {

void UIController::Start() {
  scene().screen().SetResolution(1080, 1920, false);
  uiShop->LoadCharacter();
}

void UIController::Update() {
  GetScore();
  SetLeftRightIcon();
}

// Written only when it reads differently, which a frame without a new column does not; the
// label is this controller's alone, so an unchanged score leaves it as it was.
void UIController::GetScore() {
  if (shownScore_ == gameManager->score) return;
  shownScore_ = gameManager->score;
  std::array<char, 16> digits;
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), gameManager->score);
  scoreText->text.assign(digits.data(), static_cast<size_t>(written.ptr - digits.data()));
}

// Below the middle the figure is on the bottom lane; the middle itself counts as the top lane.
void UIController::SetLeftRightIcon() {
  // A height of -0.5 shows the left icon and 0 the right one, so exactly one is on after each
  // call.
  const bool onBottomLane = playerController->transform().position().y < 0.0f;
  leftControlIcon->SetActive(onBottomLane);
  rightControlIcon->SetActive(!onBottomLane);
}

void UIController::SetDiamond(engine::Text& countDiamond) { countDiamond.text = std::to_string(gameManager->diamonds); }

void UIController::SetDiamondPlus(engine::Text& countDiamond) {
  countDiamond.text = "+" + std::to_string(gameManager->diamondsPlus);
}

void UIController::VisitRefs(engine::RefVisitor& refs) {
  refs("uiShop", uiShop);
  refs("playerController", playerController);
  refs("scoreText", scoreText);
  refs("leftControlIcon", leftControlIcon);
  refs("rightControlIcon", rightControlIcon);
  refs("gameManager", gameManager);
}

}  // namespace game
