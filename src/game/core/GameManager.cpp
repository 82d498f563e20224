/*
 * Reads the stored diamond count at start, and writes diamonds and the best score back when asked.
 */
#include "game/core/GameManager.hpp"

#include "engine/object/RefVisitor.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/services/AdsManager.hpp"

namespace game {

void GameManager::Start() {
  auto& settings = scene().settings();
  // Comes before the read below, so after a wipe diamonds starts at 0.
  if (deleteSave) settings.DeleteAll();
  adsManager->LoadRewardAds();
  diamonds = settings.GetInt("Diamond", 0);
}

void GameManager::SetHighScore() {
  auto& settings = scene().settings();
  highScore = settings.GetInt("HighScore", 0);
  // Equalling the stored best is no new record. isNewBest is set here but not cleared.
  if (score > highScore) {
    highScore = score;
    settings.SetInt("HighScore", score);
    isNewBest = true;
  }
}

void GameManager::SetDiamond() { scene().settings().SetInt("Diamond", diamonds); }

void GameManager::VisitRefs(engine::RefVisitor& refs) {
  refs("playerMotor", playerMotor);
  refs("adsManager", adsManager);
}

}  // namespace game
