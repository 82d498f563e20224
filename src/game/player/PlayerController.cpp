#include "game/player/PlayerController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/services/RewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "game/core/Counter.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/ChangeRole.hpp"
#include "game/player/FigureStates.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/MoveUp.hpp"
#include "game/services/AdsManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/DeathLessons.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/ScreenStates.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"

namespace game {
namespace {

constexpr float kGameOverDelay = 2.0f;
// Two x positions closer than this are one column; two heights further apart are not level.
constexpr float kSamePlace = 0.1f;

// Indexes into createMap->maps: WallBot squares are looked up in maps[0], WallTop squares in
// maps[1].
constexpr int32_t kBottomLane = 0;
constexpr int32_t kTopLane = 1;

float X(const engine::GameObject& object) { return object.transform().position().x; }
float Y(const engine::GameObject& object) { return object.transform().position().y; }

}  // namespace

void PlayerController::Awake() {
  wallLayer = scene().layers().NameToLayer("Wall");
  wallMask = scene().layers().MaskOf("Wall");
}

void PlayerController::Start() {
  buttonUp = gameObject().GetComponent<MoveUp>();
  // Also lends its ray test to Die(), SetWallEqual() and SecondChangedOk(), so the object needs a
  // MoveDown even if no button is pressed.
  buttonDown = gameObject().GetComponent<MoveDown>();
  buttonSpace = gameObject().GetComponent<ChangeRole>();
  animator = gameObject().GetComponent<engine::Animator>();
}

void PlayerController::Update() {
  // The ground check and the wall generator look down from the same point, and a ground check
  // that leaves the figure alive moves nothing: one ray serves both.
  engine::GameObject* below = buttonDown->ObjectBelow(*this, -1);
  Die(below);
  createMap->CreateNewWall(below);
}

void PlayerController::ButtonUp() { RunButton(buttonUp); }
void PlayerController::ButtonDown() { RunButton(buttonDown); }
void PlayerController::ButtonSpace() { RunButton(buttonSpace); }

// At most one button command per frame; a move still under way does not hold the next one back.
void PlayerController::RunButton(const engine::Ref<IPlayerCommand>& command) {
  if (isDead || isDelayUseButton) return;
  command->Execute(*this);
  isDelayUseButton = true;
  StartCoroutine(DeleteDelayButton());
}

engine::Routine PlayerController::DeleteDelayButton() {
  // If the routine were stopped during this wait, isDelayUseButton would stay true and block the
  // buttons.
  co_await engine::NextFrame{};
  isDelayUseButton = false;
}

void PlayerController::UnActiveEmojiCool() {
  for (const auto& emoji : effectManager->emojiCool) emoji->SetActive(false);
}

// Diamonds count even after the figure has died.
void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Coin")) return;
  other.gameObject().SetActive(false);
  objectPool->SpawnPool("StarBurst", other.transform().position(), engine::Quaternion::Identity());
  gameManager->diamonds = SaturatingAdd(gameManager->diamonds, 1);
  gameManager->diamondsPlus = SaturatingAdd(gameManager->diamondsPlus, 1);
  audioManager->Source(SoundSource::Diamond).Play();
}

void PlayerController::EndOfLife(DeathCause cause) {
  isDead = true;
  deathCause = cause;
  DeathLessons::Count(scene().settings());
  uIStart->playerInputUI->SetActive(false);
  uiAnimator->Play(screen_state::kTrash, screen_state::kTrashLayer);
  tutorial->SetActive(false);
  UnActiveEmojiCool();
  effectManager->ActiveEmoji(emojiDie);
  animator->Play(figure_state::kDie);
  // One second life per run, and only with an advertisement ready to pay for it.
  if (!isSecondChance && scene().services().rewardedAds().IsReady()) {
    uIFinish->SecondChange();
  } else {
    uIFinish->FinishGame(kGameOverDelay);
  }
  const AudioManager& audio = *audioManager;
  audio.Source(SoundSource::Death).Play();
  audio.Source(SoundSource::DeathEcho).Play();
}

// The ray follows the figure's own down. In the top lane the figure is turned 180 degrees about x,
// so the ray goes up the screen.
engine::GameObject* PlayerController::SquareDownFrom(const engine::Transform& origin) const {
  const engine::RaycastHit2D hit = IPlayerCommand::RayAlongFigure(*this, origin, -1);
  return hit ? &hit.collider->gameObject() : nullptr;
}

// Over a gap the figure lives on as long as there is ground under the far ray; on a square it
// judges each new column once.
void PlayerController::Die(engine::GameObject* below) {
  if (isDead) return;
  if (!below) {
    const engine::GameObject* far = SquareDownFrom(*raycastPosFar);
    engine::GameObject* behind = SquareDownFrom(*raycastPosBehind);
    if (!far) {
      EndOfLife(DeathCause::Gap);
      if (behind) wallBeforeDie = behind;
    }
    return;
  }
  if (currentWall && X(*below) == currentWall->position().x) return;
  currentWall = &below->transform();
  if (below->CompareTag("WallBot")) {
    TestSameWall(kBottomLane, *below);
  } else if (below->CompareTag("WallTop")) {
    TestSameWall(kTopLane, *below);
  }
}

void PlayerController::TestSameWall(int32_t pos, engine::GameObject& wallDown) {
  const engine::Transform& lane = *createMap->maps[static_cast<size_t>(pos)];
  const int n = lane.childCount();
  if (isDead) return;
  for (int i = 0; i < n; ++i) {
    engine::GameObject& s = lane.GetChild(i).gameObject();
    if (!(std::abs(X(s) - (X(wallDown) - xDelta)) < kSamePlace)) continue;
    if (!(std::abs(Y(s) - Y(wallDown)) > kSamePlace)) continue;
    // The figure came from `s`: the square it arrived on stands above or below it.
    EndOfLife(Y(wallDown) > Y(s) ? DeathCause::SquareHigher : DeathCause::SquareLower);
    currentWall = &s.transform();
    return;
  }
  wallBeforeDie = &wallDown;
}

void PlayerController::ShowAdsRewardLife() {
  ScreenAnimator().Play(screen_state::kTrash, 0);
  audioManager->Source(SoundSource::DeathEcho).Stop();
  uIFinish->DeletePlayerDead();
  SetWallEqual();
  adsManager->ShowReward();
}

// A square below means death at a height step, which is levelled; none means a gap, which is
// filled.
void PlayerController::SetWallEqual() {
  engine::GameObject* below = buttonDown->ObjectBelow(*this, -1);
  if (!below) {
    const int32_t pos = transform().position().y >= 0.0f ? kTopLane : kBottomLane;
    if (engine::GameObject* safe = LastSafeSquare()) {
      EqualYNextWallNull(pos, safe);
    } else {
      CloseGapUnderFigure(pos);
    }
    return;
  }
  if (below->CompareTag("WallBot")) EqualYNextWall(kBottomLane, *below);
  if (below->CompareTag("WallTop")) EqualYNextWall(kTopLane, *below);
}

// Gives wallDown the height of the square one xDelta before it, which itself stays put. Without
// such a neighbour nothing changes.
void PlayerController::EqualYNextWall(int32_t pos, engine::GameObject& wallDown) {
  const engine::Transform& lane = *createMap->maps[static_cast<size_t>(pos)];
  for (int i = 0; i < lane.childCount(); ++i) {
    const engine::GameObject& s = lane.GetChild(i).gameObject();
    if (std::abs(X(s) - (X(wallDown) - xDelta)) < kSamePlace) {
      wallDown.SetActive(true);
      wallDown.transform().SetPosition({X(wallDown), Y(s), 0.0f});
    }
  }
}

// Works forwards, unlike EqualYNextWall(): the square one xDelta after the safe one is switched on
// and takes the safe one's height.
void PlayerController::EqualYNextWallNull(int32_t pos, engine::GameObject* wallBeforeDieSquare) {
  if (!wallBeforeDieSquare) return;
  const engine::Transform& lane = *createMap->maps[static_cast<size_t>(pos)];
  for (int i = 0; i < lane.childCount(); ++i) {
    engine::GameObject& s = lane.GetChild(i).gameObject();
    if (std::abs(X(s) - (X(*wallBeforeDieSquare) + xDelta)) < kSamePlace) {
      s.SetActive(true);
      s.transform().SetPosition({X(s), Y(*wallBeforeDieSquare), 0.0f});
    }
  }
}

// A run lays all its squares ahead of the figure, so before the first safe arrival of a run a
// square named in an earlier run lies ahead: that one, like none, gives nothing to go back to.
engine::GameObject* PlayerController::LastSafeSquare() const {
  engine::GameObject* safe = wallBeforeDie.Get();
  return safe && X(*safe) <= transform().position().x ? safe : nullptr;
}

void PlayerController::CloseGapUnderFigure(int32_t pos) {
  const engine::Transform& lane = *createMap->maps[static_cast<size_t>(pos)];
  const float x = transform().position().x;
  engine::GameObject* gap = nullptr;
  // Starting at xDelta with a strict comparison leaves out squares a full column away. With xDelta
  // 2 and the figure at x 5.3, inactive squares at 4 and 6 are 1.3 and 0.7 away, so 6 is chosen.
  float nearest = xDelta;
  for (int i = 0; i < lane.childCount(); ++i) {
    engine::GameObject& s = lane.GetChild(i).gameObject();
    const float distance = std::abs(X(s) - x);
    if (!s.activeSelf() && distance < nearest) {
      nearest = distance;
      gap = &s;
    }
  }
  if (!gap) return;
  gap->SetActive(true);
  EqualYNextWall(pos, *gap);
}

void PlayerController::SecondChangedOk() {
  threeToOne->SetActive(true);
  createMap->SetSquareDeselectAll(*createMap->maps[0]);
  createMap->SetSquareDeselectAll(*createMap->maps[1]);
  const engine::Vector3 figure = transform().position();
  // The turn must precede the ObjectBelow() call further down, whose ray follows the figure's up.
  // A height of exactly 0 counts as the top lane, as in SetWallEqual().
  transform().SetEulerAngles(figure.y < 0.0f ? engine::Vector3{0.0f, 0.0f, 0.0f} : engine::Vector3{180.0f, 0.0f, 0.0f});
  // Back a little behind the last safe square, or, without one, where the figure died.
  const engine::GameObject* safe = LastSafeSquare();
  // A safe square at x 10 with xDelta 4 gives 10 - 2 + 1 = 9.
  const float x = safe ? X(*safe) - 0.5f * xDelta + 1.0f : figure.x;
  transform().SetPosition({x, figure.y, 0.0f});
  transform().GetChild(0).GetChild(0).SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  animator->Play(figure_state::kPlayerAppear);
  // Comes after both lanes were deselected and the figure was placed, so the colour lands on the
  // square now under it.
  if (engine::GameObject* below = buttonDown->ObjectBelow(*this, -1)) {
    createMap->SetColorSquareSelect(below->transform());
  }
  ScreenAnimator().Play(screen_state::kCountdown, screen_state::kCountdownLayer);
}

// The countdown is over: the figure runs again from the next frame.
void PlayerController::StartNewLife() {
  threeToOne->SetActive(false);
  isDead = false;
  uIStart->playerInputUI->SetActive(true);
  // From here on EndOfLife() ends the run through FinishGame() instead of offering another life.
  isSecondChance = true;
  uIFinish->DeletePlayerDead();
}

engine::Animator& PlayerController::ScreenAnimator() const {
  return *uIFinish->gameObject().GetComponent<engine::Animator>();
}

void PlayerController::VisitRefs(engine::RefVisitor& refs) {
  refs("raycastPos", raycastPos);
  refs("raycastPosFar", raycastPosFar);
  refs("raycastPosBehind", raycastPosBehind);
  refs("body", body);
  refs("emojiDie", emojiDie);
  refs("createMap", createMap);
  refs("uIFinish", uIFinish);
  refs("uIStart", uIStart);
  refs("effectManager", effectManager);
  refs("threeToOne", threeToOne);
  refs("uiAnimator", uiAnimator);
  refs("tutorial", tutorial);
  // Taken on the first frame, or kept by the controller while it runs.
  refs("buttonUp", buttonUp, engine::Wiring::Optional);
  refs("buttonDown", buttonDown, engine::Wiring::Optional);
  refs("buttonSpace", buttonSpace, engine::Wiring::Optional);
  refs("currentWall", currentWall, engine::Wiring::Optional);
  refs("animator", animator, engine::Wiring::Optional);
  refs("wallBeforeDie", wallBeforeDie, engine::Wiring::Optional);
  refs("gameManager", gameManager);
  refs("audioManager", audioManager);
  refs("objectPool", objectPool);
  refs("adsManager", adsManager);
}

}  // namespace game
