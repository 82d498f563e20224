#include "game/services/AdsManager.hpp"

#include "engine/log/Log.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/RewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIFinish.hpp"

namespace game {
namespace {

using AdCallback = engine::Callback<const std::string&, const std::string&>;

}  // namespace

void AdsManager::LoadRewardAds() {
  engine::RewardedAds& ads = scene().services().rewardedAds();
  if (!ads.IsReady()) ads.Load();
}

void AdsManager::ShowReward() {
  engine::RewardedAds& ads = scene().services().rewardedAds();
  if (ads.IsReady()) {
    ads.Show();
    return;
  }
  // The offer was taken but the advertisement has gone since the death: end the run as after a
  // skipped one, so the player is never left on a dead figure.
  uIFinish->FinishGame(0.0f);
}

void AdsManager::RewardedAdCompletedHandler(const std::string& /*network*/, const std::string& /*placement*/) {
  playerController->SecondChangedOk();
  scene().log().Message("reward complete");
}

void AdsManager::RewardedAdSkippedHandler(const std::string& /*network*/, const std::string& /*placement*/) {
  uIFinish->FinishGame(0.0f);
}

void AdsManager::OnEnable() {
  engine::RewardedAds& ads = scene().services().rewardedAds();
  ads.completed.Add(AdCallback::Of(*this, &AdsManager::RewardedAdCompletedHandler));
  ads.skipped.Add(AdCallback::Of(*this, &AdsManager::RewardedAdSkippedHandler));
}

void AdsManager::OnDisable() {
  engine::RewardedAds& ads = scene().services().rewardedAds();
  ads.completed.Remove(AdCallback::Of(*this, &AdsManager::RewardedAdCompletedHandler));
  ads.skipped.Remove(AdCallback::Of(*this, &AdsManager::RewardedAdSkippedHandler));
}

void AdsManager::VisitRefs(engine::RefVisitor& refs) {
  refs("playerController", playerController);
  refs("uIFinish", uIFinish);
}

}  // namespace game
