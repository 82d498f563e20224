#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class AdsManager;
class NewFunction;
class AudioManager;
class GameManager;
class CreateMap;
class EffectManager;
class PlayerController;
class UIController;
class UIStart;

// The end of a life on screen: the second-chance offer, or the game over with the stored best,
// ranks, achievement and leaderboard report, the panel, and the way back to the title.
class UIFinish : public engine::Cloneable<UIFinish> {
 public:
  static constexpr std::string_view kClassName = "UIFinish";
  // Scene values.
  engine::Ref<engine::GameObject> finishGame;
  engine::Ref<engine::GameObject> secondChange;
  engine::Ref<PlayerController> playerController;
  engine::Ref<CreateMap> createMap;
  engine::Ref<EffectManager> effectManager;
  engine::Ref<engine::Image> rank;
  std::vector<engine::Ref<engine::Image>> miniBestRank;
  std::vector<engine::Sprite> ranksType;
  engine::Ref<engine::Button> restartBT;
  engine::Ref<engine::Button> homeBT;      // armed and disarmed with the restart control
  engine::Ref<engine::Text> nextRankText;  // what the next band asks for, under the medal
  engine::Ref<engine::Text> highScoreText;
  engine::Ref<engine::Text> countDiamondStart;
  engine::Ref<engine::Text> countDiamondFinish;
  engine::Ref<engine::Text> countDiamondPlus;
  // Taken on the first frame.
  engine::Ref<UIStart> uIStart;
  engine::Ref<engine::Animator> animator;
  engine::Ref<UIController> uiController;

  // The rank band of a score: 0 (14 or less) to 6 (90 or more), 15 points each.
  static int RankIndex(int score);

  void SetDiamondStart();
  void SecondChange();
  void FinishGame(float timeDelayDie);
  void PlayerDeadDelay(float timeDelayDie);
  void DeletePlayerDead();
  void RestartBT();
  // The restart control, then play pressed on the title as it comes back.
  void PlayAgainBT();
  void DeActiveSecondChange();
  void StartNewLife();

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<NewFunction> newFunction;
  engine::Ref<AdsManager> adsManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;

 private:
  void SetRank();
  void SetMiniBestRank();
  void ReportScore();
  void PlayerDead();
  void StartTitleDelay();

  bool playAgain_ = false;
};

}  // namespace game
