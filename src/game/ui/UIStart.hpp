#pragma once

#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {

class AudioManager;
class GameManager;
class CreateMap;

// The title screen: starts a run from the play control, and carries the sound, leaderboard and
// rate controls.
class UIStart : public engine::Cloneable<UIStart> {
 public:
  static constexpr std::string_view kClassName = "UIStart";
  engine::Ref<engine::GameObject> startGame;
  engine::Ref<engine::GameObject> score;
  engine::Ref<engine::GameObject> playerInputUI;
  // Scene values.
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> tutorial;
  engine::Ref<engine::GameObject> map;
  // The sound control; it shows the player's stored choice from the first frame.
  engine::Ref<engine::Toggle> soundToggle;
  // Taken on the first frame.
  engine::Ref<CreateMap> createMap;
  engine::Ref<engine::Animator> animator;
  bool isGoAnimate = false;

  void PlayBT();
  void InteractableTutorialBT();
  void SetIsPlay();
  void SoundBT(float volume);
  void ShowLeaderboard();
  void RateGameBT();

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;
  engine::Ref<AudioManager> audioManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;

 private:
  void PlayStart();
  void DeactiveStart();
  void ActiveStart();
  void ActivePlayerDelay();
};

}  // namespace game
