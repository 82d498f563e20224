#include "engine/services/Services.hpp"

#include "engine/services/GameServices.hpp"
#include "engine/services/Gestures.hpp"
#include "engine/services/RewardedAds.hpp"
#include "engine/services/ScreenshotShare.hpp"

namespace engine {

Services::Services(Scene& scene) : scene_(scene) {}
Services::~Services() = default;

void Services::SetRewardedAds(std::shared_ptr<RewardedAds> ads) { rewardedAds_ = std::move(ads); }
void Services::SetGameServices(std::shared_ptr<GameServices> services) { gameServices_ = std::move(services); }
void Services::SetScreenshotShare(std::shared_ptr<ScreenshotShare> share) { screenshotShare_ = std::move(share); }
void Services::SetGestures(std::shared_ptr<Gestures> gestures) { gestures_ = std::move(gestures); }

void Services::Advance(float deltaTime) {
  if (rewardedAds_) rewardedAds_->Advance(deltaTime);
}

}  // namespace engine
