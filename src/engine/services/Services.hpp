#pragma once

#include <memory>

namespace engine {

class GameServices;
class Gestures;
class Haptics;
class RewardedAds;
class SavesTransfer;
class Scene;
class ScreenshotShare;

// The mobile-services, touch-gesture, vibration and saves-transfer platforms a scene talks to: the
// ones its platform ports bring, and the scene data's own advertisements and gestures; whatever is
// missing is made on first use from the local implementations.
class Services {
 public:
  explicit Services(Scene& scene);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  RewardedAds& rewardedAds();
  GameServices& gameServices();
  ScreenshotShare& screenshotShare();
  Gestures& gestures();
  Haptics& haptics();
  SavesTransfer& savesTransfer();

  void SetRewardedAds(std::shared_ptr<RewardedAds> ads);
  void SetGestures(std::shared_ptr<Gestures> gestures);

  // Start of every frame: the services that run on game time move on.
  void Advance(float deltaTime);

 private:
  std::shared_ptr<RewardedAds> rewardedAds_;
  std::shared_ptr<GameServices> gameServices_;
  std::shared_ptr<ScreenshotShare> screenshotShare_;
  std::shared_ptr<Gestures> gestures_;
  std::shared_ptr<Haptics> haptics_;
  std::shared_ptr<SavesTransfer> savesTransfer_;
  Scene& scene_;
};

}  // namespace engine
