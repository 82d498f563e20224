#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"
#include "engine/time/Routine.hpp"
#include "game/player/DeathCause.hpp"
#include "game/track/TrackGeometry.hpp"

namespace game {

class AdsManager;
class ObjectPool;
class AudioManager;
class GameManager;
class CreateMap;
class EffectManager;
class IPlayerCommand;
class UIFinish;
class UIStart;

// The figure: its geometry, the state of the current life and the per-frame driver of the
// player: ground check, wall generator, guarded buttons, diamond pickup, end of a life, the
// arrival test with its repairs, and the second chance.
class PlayerController : public engine::Cloneable<PlayerController> {
 public:
  static constexpr std::string_view kClassName = "PlayerController";
  float yDelta = track_geometry::kLevelHeight;
  float xDelta = track_geometry::kColumnSpacing;
  float ySpeedMove = 5.0f;
  float botUpTheshHold = -3.84f;
  float botDownTheshHold = -6.08f;
  float topUpThreshHold = 6.25f;
  float topDownThreshHold = 4.01f;
  bool isDead = false;
  engine::Ref<engine::Transform> raycastPos;
  engine::Ref<engine::Transform> raycastPosFar;
  engine::Ref<engine::Transform> raycastPosBehind;
  engine::Ref<engine::Transform> body;
  engine::Ref<IPlayerCommand> buttonUp;
  engine::Ref<IPlayerCommand> buttonDown;
  engine::Ref<IPlayerCommand> buttonSpace;
  bool isSecondChance = false;
  DeathCause deathCause = DeathCause::None;  // of the life that ended last
  // Scene values.
  std::vector<engine::Ref<engine::GameObject>> emojiDie;
  engine::Ref<CreateMap> createMap;
  engine::Ref<UIFinish> uIFinish;
  engine::Ref<UIStart> uIStart;
  engine::Ref<EffectManager> effectManager;
  engine::Ref<engine::GameObject> threeToOne;
  engine::Ref<engine::Animator> uiAnimator;
  engine::Ref<engine::GameObject> tutorial;
  // Kept by the controller itself.
  engine::Ref<engine::Transform> currentWall;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> wallBeforeDie;
  bool isDelayUseButton = false;
  // The squares' layer and its mask, looked up once as the scene awakens: the rays of every frame
  // test against them.
  int32_t wallLayer = -1;
  uint32_t wallMask = 0;

  void ButtonUp();
  void ButtonDown();
  void ButtonSpace();
  engine::Routine DeleteDelayButton();
  void UnActiveEmojiCool();
  // The one sequence that ends a life.
  void EndOfLife(DeathCause cause);

  // Ground check, run each frame, given the square below the figure.
  void Die(engine::GameObject* below);
  void ShowAdsRewardLife();
  void SecondChangedOk();
  void StartNewLife();

  // Arrival test and track repair.
  void TestSameWall(int32_t pos, engine::GameObject& wallDown);
  void SetWallEqual();
  void EqualYNextWall(int32_t pos, engine::GameObject& wallDown);
  void EqualYNextWallNull(int32_t pos, engine::GameObject* wallBeforeDieSquare);

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<ObjectPool> objectPool;
  engine::Ref<AdsManager> adsManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void RunButton(const engine::Ref<IPlayerCommand>& command);
  // A ray from `origin` along the figure's own down direction against the squares.
  engine::GameObject* SquareDownFrom(const engine::Transform& origin) const;
  // `wallBeforeDie` when it lies behind the figure; a square of an earlier run, or none, does not.
  engine::GameObject* LastSafeSquare() const;
  // The gap within one column of the figure in lane `pos`, put back at the height of the square behind it.
  void CloseGapUnderFigure(int32_t pos);
  engine::Animator& ScreenAnimator() const;
};

}  // namespace game
