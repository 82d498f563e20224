#include "game/services/AdsManager.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void AdsManager::LoadRewardAds() {}
void AdsManager::ShowReward() {}
void AdsManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {}
void AdsManager::RewardedAdSkippedHandler(const std::string&, const std::string&) {}
void AdsManager::OnEnable() {}
void AdsManager::OnDisable() {}

}  // namespace game
