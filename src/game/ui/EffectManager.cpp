#include "game/ui/EffectManager.hpp"

#include <algorithm>

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/Counter.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/ScreenStates.hpp"

namespace game {

int EffectManager::EmojiIndex(int score) { return score <= 15 ? 0 : std::min((score - 1) / 15, 6); }

void EffectManager::Update() {
  ScoreLevelEffect();
  NewHighScore();
}

void EffectManager::ActiveEffectBG() {
  const int32_t chosen = scene().random().Range(0, 3);
  for (const auto& effect : effectBG) effect->SetActive(false);
  effectBG[static_cast<size_t>(chosen)]->SetActive(true);
  bgColorsClone.clear();
  EqualBGColors();
  SetBGColor();
}

void EffectManager::EqualBGColors() { bgColorsClone.insert(bgColorsClone.end(), bgColors.begin(), bgColors.end()); }

// Pictures are drawn without repetition; once the pool is used up the background stays as it is
// until the next run refills it.
void EffectManager::SetBGColor() {
  if (bgColorsClone.empty()) return;
  const int32_t index = scene().random().Range(0, static_cast<int32_t>(bgColorsClone.size()) - 1);
  bg->sprite = bgColorsClone[static_cast<size_t>(index)];
  bgColorsClone.erase(bgColorsClone.begin() + index);
}

void EffectManager::ScoreLevelEffect() {
  if (scoreLevel != gameManager->score || playerController->isDead) return;
  upperTen->SetActive(false);
  upperTen->SetActive(true);
  ActiveEmoji(emojiCool);
  SetBGColor();
  scoreLevel = SaturatingAdd(scoreLevel, 15);
  uiAnim->Play(screen_state::kRankUp);
  audioManager->Source(SoundSource::LevelUp).Play();
}

// The banner stays up until the next run start takes it down, so it comes up, and plays, once
// for each new best however long the score stays one above the stored best. Counted in 64 bits:
// a best at the largest number has no score above it.
void EffectManager::NewHighScore() {
  if (newHighScore->activeSelf() ||
      int64_t{gameManager->score} != int64_t{scene().settings().GetInt("HighScore", 0)} + 1) {
    return;
  }
  newHighScore->SetActive(true);
  uiAnim->Play(screen_state::kHighScore);
  audioManager->Source(SoundSource::NewBest).gameObject().SetActive(true);
}

// Switched off and on again, so the emoji's animation starts over even while it is showing.
void EffectManager::ActiveEmoji(const std::vector<engine::Ref<engine::GameObject>>& emoji) {
  engine::GameObject& entry = *emoji[static_cast<size_t>(EmojiIndex(gameManager->score))];
  entry.SetActive(false);
  entry.SetActive(true);
}

void EffectManager::VisitRefs(engine::RefVisitor& refs) {
  refs("newHighScore", newHighScore);
  refs("emojiCool", emojiCool);
  refs("upperTen", upperTen);
  refs("effectBG", effectBG);
  refs("bg", bg);
  refs("gameManager", gameManager);
  refs("playerController", playerController);
  refs("uiAnim", uiAnim);
  refs("audioManager", audioManager);
}

}  // namespace game
