#pragma once

#include <string>

#include "engine/services/FrameService.hpp"
#include "engine/util/CallbackList.hpp"

namespace engine {

// The rewarded-advertising platform: one advertisement is loaded ahead of need and shown on
// request; its outcome arrives later through one of the two callback lists, on the frame loop.
class RewardedAds : public FrameService {
 public:
  // Both lists pass the ad network and the placement.
  CallbackList<const std::string&, const std::string&> completed;
  CallbackList<const std::string&, const std::string&> skipped;

  virtual bool IsReady() const = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
};

}  // namespace engine
