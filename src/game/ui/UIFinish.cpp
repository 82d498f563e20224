/*
 * Runs the screens from the end of a run back to the title. FinishGame stores the results, fills
 * the texts and medals, and leaves PlayerDead to a delayed call that DeletePlayerDead can still
 * cancel. PlayerDead arms the two buttons and brings the panel in; RestartBT disarms them, sends
 * the panel out and has StartTitleDelay put the title back half a second later. PlayAgainBT takes
 * the same way and leaves a flag that makes this last step start play. Start has to come first, as
 * it fetches the animator and the two sibling components the other methods use.
 */
#include "game/ui/UIFinish.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/NewFunction.hpp"
#include "game/player/PlayerController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/TrackGeometry.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/RankBands.hpp"
#include "game/ui/ScreenStates.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIStart.hpp"

namespace game {
namespace {

// One achievement per rank band, lowest first.
constexpr std::array<const char*, rank_bands::kCount> kRankAchievements{"one",  "two", "three", "four",
                                                                        "five", "six", "seven"};
constexpr float kLaneSlideDistance = 5.0f;
constexpr float kLaneSlideSpeed = 10.0f;

// Reads 0 while no best is stored, which puts the title's medal in the lowest band.
int32_t StoredBest(engine::Scene& scene) { return scene.settings().GetInt("HighScore", 0); }

// The target is relative to where the lane stands at the call: a lane at y 2 with dy -5 heads for
// y -3, its x unchanged.
void SlideLane(NewFunction& mover, engine::Transform& lane, float dy) {
  const engine::Vector3 from = lane.position();
  mover.StartCoroutine(mover.MoveToPoint(lane, {from.x, from.y + dy}, kLaneSlideSpeed, false));
}

}  // namespace

int UIFinish::RankIndex(int score) { return rank_bands::IndexOf(score); }

void UIFinish::Start() {
  animator = gameObject().GetComponent<engine::Animator>();
  uIStart = gameObject().GetComponent<UIStart>();
  uiController = gameObject().GetComponent<UIController>();
  // Uses uiController, so it has to follow the lookups above.
  SetDiamondStart();
  // The title's medal is the best score's from the first frame, not only after a run has ended.
  SetMiniBestRank();
}

void UIFinish::SetDiamondStart() { uiController->SetDiamond(*countDiamondStart); }

void UIFinish::SecondChange() {
  secondChange->SetActive(true);
  animator->Play(screen_state::kSecondChange);
}

// The scores are stored at once, so a run cut short before the panel comes in still counts.
void UIFinish::FinishGame(float timeDelayDie) {
  adsManager->LoadRewardAds();
  // Both results are stored before PlayerDeadDelay, which reads the best back from the settings
  // and looks at isNewBest.
  gameManager->SetHighScore();
  gameManager->SetDiamond();
  PlayerDeadDelay(timeDelayDie);
}

void UIFinish::PlayerDeadDelay(float timeDelayDie) {
  const std::string best = std::to_string(StoredBest(scene()));
  if (gameManager->isNewBest) {
    highScoreText->text = "card.new-best";
    // Used up once read, so a later run shows the plain best unless the flag is set anew.
    gameManager->isNewBest = false;
  } else {
    highScoreText->text = "card.best";
  }
  highScoreText->args = {best};
  SetRank();
  SetMiniBestRank();
  ReportScore();
  Invoke("PlayerDead", timeDelayDie, [this] { PlayerDead(); });
}

// The name must match the one PlayerDeadDelay gives to Invoke, or the panel would still come in.
void UIFinish::DeletePlayerDead() { CancelInvoke("PlayerDead"); }

// One index picks both medal and achievement: a score of 47 gives 47 / 15 = 3, so the fourth
// sprite and "four", with the next band asked for at 60. Only the band reached is unlocked here,
// not those below it. ranksType must hold a sprite for each of the seven bands.
void UIFinish::SetRank() {
  const int score = gameManager->score;
  const int index = RankIndex(score);
  rank->sprite = ranksType[static_cast<size_t>(index)];
  rank_bands::Line next = rank_bands::NextLine(score);
  nextRankText->text = std::move(next.key);
  nextRankText->args = std::move(next.args);
  const char* achievement = kRankAchievements[static_cast<size_t>(index)];
  scene().Trace(std::string("achievement:") + achievement);
  scene().services().gameServices().UnlockAchievement(achievement);
}

// Goes by the stored best, not the run's score, so after a run it has to be called once the best
// has been saved. It fills exactly two images, which miniBestRank must hold.
void UIFinish::SetMiniBestRank() {
  const engine::Sprite& best = ranksType[static_cast<size_t>(RankIndex(StoredBest(scene())))];
  miniBestRank[0]->sprite = best;
  miniBestRank[1]->sprite = best;
}

void UIFinish::ReportScore() {
  engine::GameServices& services = scene().services().gameServices();
  // Until the service is initialised the score is simply not reported; nothing here keeps it for a
  // later try.
  if (!services.IsInitialised()) return;
  services.ReportScore("leaderboard", static_cast<int64_t>(gameManager->score));
}

void UIFinish::PlayerDead() {
  uiController->SetDiamond(*countDiamondFinish);
  uiController->SetDiamondPlus(*countDiamondPlus);
  uIStart->playerInputUI->SetActive(false);
  // RestartBT leaves both buttons off, so each new panel has to arm them again.
  restartBT->interactable = true;
  homeBT->interactable = true;
  const AudioManager& audio = *audioManager;
  audio.Source(SoundSource::TitleMusic).gameObject().SetActive(true);
  audio.Source(SoundSource::RunMusic).gameObject().SetActive(false);
  animator->Play(screen_state::kFinishGameUI);
  // The two lanes part, each moving 5 units along y in opposite directions.
  SlideLane(*newFunction, *createMap->maps[0], -kLaneSlideDistance);
  SlideLane(*newFunction, *createMap->maps[1], kLaneSlideDistance);
}

// The panel takes one press while it leaves: a second would bring the title back again later,
// over the next run.
void UIFinish::RestartBT() {
  restartBT->interactable = false;
  homeBT->interactable = false;
  animator->Play(screen_state::kTrash, screen_state::kTrashLayer);
  gameManager->isPlay = false;
  animator->Play(screen_state::kFinishGameReverseUI);
  Invoke("StartTitleDelay", 0.5f, [this] { StartTitleDelay(); });
}

// The title shows a clean scene, as at launch: the run's figure, track and banner go, and with the
// figure gone the camera stays where it is put here.
void UIFinish::StartTitleDelay() {
  uIStart->score->GetComponent<engine::Text>()->SetEnabled(false);
  playerController->gameObject().SetActive(false);
  createMap->gameObject().SetActive(false);
  effectManager->newHighScore->SetActive(false);
  SetDiamondStart();
  finishGame->SetActive(false);
  effectManager->ActiveEffectBG();
  scene().mainCamera()->transform().SetPosition(track_geometry::kCameraHome);
  uIStart->startGame->SetActive(true);
  animator->Play(screen_state::kStartTitle);
  // Comes last, when the title is fully set up, and clears the flag before PlayBT so that the next
  // plain restart stops at the title.
  if (playAgain_) {
    playAgain_ = false;
    uIStart->PlayBT();
  }
}

void UIFinish::PlayAgainBT() {
  RestartBT();
  // Setting it after RestartBT is soon enough, as StartTitleDelay reads it only when the half
  // second is over.
  playAgain_ = true;
}

void UIFinish::DeActiveSecondChange() { secondChange->SetActive(false); }

void UIFinish::StartNewLife() { playerController->StartNewLife(); }

void UIFinish::VisitRefs(engine::RefVisitor& refs) {
  refs("finishGame", finishGame);
  refs("secondChange", secondChange);
  refs("playerController", playerController);
  refs("createMap", createMap);
  refs("effectManager", effectManager);
  refs("rank", rank);
  refs("miniBestRank", miniBestRank);
  refs("restartBT", restartBT);
  refs("homeBT", homeBT);
  refs("nextRankText", nextRankText);
  refs("highScoreText", highScoreText);
  refs("countDiamondStart", countDiamondStart);
  refs("countDiamondFinish", countDiamondFinish);
  refs("countDiamondPlus", countDiamondPlus);
  // Taken on the first frame.
  refs("uIStart", uIStart, engine::Wiring::Optional);
  // Optional like its two neighbours, because Start fills all three and they are empty until then.
  refs("animator", animator, engine::Wiring::Optional);
  refs("uiController", uiController, engine::Wiring::Optional);
  refs("gameManager", gameManager);
  refs("audioManager", audioManager);
  refs("newFunction", newFunction);
  refs("adsManager", adsManager);
}

}  // namespace game
