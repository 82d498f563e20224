#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

class AudioManager;
class GameManager;
class PlayerController;

// The run's visual rewards: background effect and pictures, the level-up effect every 15 points,
// emojis by score band and the new-best banner.
class EffectManager : public engine::Cloneable<EffectManager> {
 public:
  static constexpr std::string_view kClassName = "EffectManager";
  engine::Ref<engine::GameObject> newHighScore;
  int32_t scoreLevel = 15;
  std::vector<engine::Ref<engine::GameObject>> emojiCool;
  engine::Ref<engine::GameObject> upperTen;
  std::vector<engine::Ref<engine::GameObject>> effectBG = std::vector<engine::Ref<engine::GameObject>>(4);
  std::vector<engine::Sprite> bgColors;
  engine::Ref<engine::SpriteRenderer> bg;
  engine::Ref<GameManager> gameManager;
  engine::Ref<PlayerController> playerController;
  engine::Ref<engine::Animator> uiAnim;
  std::vector<engine::Sprite> bgColorsClone;

  // The emoji band of a score: 0 (15 or less) to 6 (91 or more).
  static int EmojiIndex(int score);

  void ActiveEffectBG();
  void ScoreLevelEffect();
  void NewHighScore();
  void EqualBGColors();
  void SetBGColor();
  void ActiveEmoji(const std::vector<engine::Ref<engine::GameObject>>& emoji);

  // The managers it works with, wired by the scene data.
  engine::Ref<AudioManager> audioManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override { ActiveEffectBG(); }
  void Update() override;
};

}  // namespace game
