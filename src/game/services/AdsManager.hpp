#pragma once

#include <string>
#include <string_view>

#include "engine/object/Ref.hpp"
#include "game/core/Singleton.hpp"

namespace game {

class PlayerController;
class UIFinish;

// The game's front to the rewarded advertisement that pays for the second life.
class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr std::string_view kClassName = "AdsManager";
  engine::Ref<PlayerController> playerController;
  engine::Ref<UIFinish> uIFinish;

  void LoadRewardAds();
  void ShowReward();
  void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
  void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  // No registration: the lookup finds it on first use.
  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
