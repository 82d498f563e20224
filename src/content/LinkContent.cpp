/*
 * Joins scene parts that are already built: it copies handles from MainScene into the references
 * components hold on each other, then gives the on-screen controls their callbacks. It creates no
 * scene object, so the handles it follows must have been filled by the builders that
 * LayOutMainScene runs first. The callbacks hold the parts themselves and never the MainScene,
 * which is only a set of handles returned by value.
 */
#include "content/SceneParts.hpp"
#include "engine/util/Callback.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/ShareManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"

namespace content {

// The references between the parts, and what each on-screen control calls.
void LinkScene(engine::Scene& scene, MainScene& out) {
  using Click = engine::Callback<>;
  auto& player = *out.playerController;
  auto& start = *out.uiStart;
  auto& finish = *out.uiFinish;

  out.createMap->playerController = &player;
  out.createMap->effectManager = out.effectManager;
  player.uIFinish = &finish;
  player.uIStart = &start;
  player.effectManager = out.effectManager;
  player.uiAnimator = out.uiAnimator;
  finish.playerController = &player;
  finish.createMap = out.createMap;
  finish.effectManager = out.effectManager;
  out.uiController->uiShop = out.uiShop;
  out.uiController->playerController = &player;
  out.uiShop->uiFinish = &finish;
  // Both parts are found by position: under the player's first child, child 0 must carry the
  // SpriteRenderer and child 1 the ParticleSystem. Reordering those children where the player is
  // built would hand the shop the wrong object.
  out.uiShop->playerBody =
      out.player->transform().GetChild(0).GetChild(0).gameObject().GetComponent<engine::SpriteRenderer>();
  out.uiShop->playerBehind =
      out.player->transform().GetChild(0).GetChild(1).gameObject().GetComponent<engine::ParticleSystem>();
  out.effectManager->gameManager = out.gameManager;
  out.effectManager->playerController = &player;
  out.adsManager->playerController = &player;
  out.adsManager->uIFinish = &finish;

  out.playButton->onClick.Add(Click::Of(start, &game::UIStart::PlayBT));
  // The tutorial's button starts play and then takes the whole hint away, so it never covers the
  // figure nor swallows a swipe of the run; the next play control brings it back, not yet pressable.
  auto* tutorialButton = out.tutorialStartButton;
  // Read once here and captured by value below, so start.tutorial must already be set, and
  // pointing it elsewhere later would not change what the button hides.
  auto* tutorial = start.tutorial.Get();
  tutorialButton->onClick.Add(Click::Of(start, &game::UIStart::SetIsPlay));
  tutorialButton->onClick.Add(Click::Lambda([tutorial] { tutorial->SetActive(false); }));
  out.playButton->onClick.Add(Click::Lambda([tutorialButton] { tutorialButton->interactable = false; }));
  out.acceptSecondChanceButton->onClick.Add(Click::Of(player, &game::PlayerController::ShowAdsRewardLife));
  out.acceptSecondChanceButton->onClick.Add(Click::Of(finish, &game::UIFinish::DeActiveSecondChange));
  out.declineSecondChanceButton->onClick.Add(Click::Of(finish, &game::UIFinish::DeActiveSecondChange));
  // Click passes no argument, so a lambda supplies the 0.0f. It refers to the component, not to a
  // local, and so stays valid after this function returns.
  out.declineSecondChanceButton->onClick.Add(Click::Lambda([&finish] { finish.FinishGame(0.0f); }));
  out.restartButton->onClick.Add(Click::Of(finish, &game::UIFinish::PlayAgainBT));
  out.homeButton->onClick.Add(Click::Of(finish, &game::UIFinish::RestartBT));
  out.leaderboardButton->onClick.Add(Click::Of(start, &game::UIStart::ShowLeaderboard));
  out.gameOverBoardButton->onClick.Add(Click::Of(start, &game::UIStart::ShowLeaderboard));
  out.rateButton->onClick.Add(Click::Of(start, &game::UIStart::RateGameBT));
  // MainScene has no handle for this manager, hence the search; BuildManagers must have added one,
  // as the result is dereferenced at once.
  auto& share = *scene.FindFirstComponent<game::ShareManager>();
  out.shareButton->onClick.Add(Click::Of(share, &game::ShareManager::ShareScreenShot));
  out.gameOverShareButton->onClick.Add(Click::Of(share, &game::ShareManager::ShareScreenShot));
  // The toggle reports a bool but SoundBT takes a number: on gives 1.0, off gives 0.0.
  out.soundToggle->onValueChanged.Add(
      engine::Callback<bool>::Lambda([&start](bool on) { start.SoundBT(on ? 1.0f : 0.0f); }));
  auto& shopPanel = out.uiShop->gameObject();
  out.shopButton->onClick.Add(Click::Lambda([&shopPanel] { shopPanel.SetActive(true); }));
}

}  // namespace content
