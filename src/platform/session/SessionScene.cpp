/*
 * Fills a scene's random seed, screen size, rewarded ads and gesture recogniser from the session
 * options, translating the session's advertisement mode into the engine's.
 */
#include "platform/session/SessionScene.hpp"

#include <memory>

#include "engine/services/GestureRecognizer.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/UiHitTest.hpp"

namespace platform::session {
namespace {

engine::LocalRewardedAds::Mode AdsMode(SessionOptions::Ads ads) {
  switch (ads) {
    case SessionOptions::Ads::Ready:
      return engine::LocalRewardedAds::Mode::Normal;
    case SessionOptions::Ads::Never:
      return engine::LocalRewardedAds::Mode::NeverReady;
    case SessionOptions::Ads::Skip:
      return engine::LocalRewardedAds::Mode::AlwaysSkip;
  }
  return engine::LocalRewardedAds::Mode::Normal;
}

// A phone-like density: 400 dpi on a 1920-pixel-high screen, so swipe distances in dp come out
// as a thumb would make them.
float DpiFor(int screenHeight) { return 400.0f * static_cast<float>(screenHeight) / 1920.0f; }

}  // namespace

void SetUpSessionScene(engine::Scene& scene, const SessionOptions& options) {
  scene.random().Seed(options.seed);
  scene.screen().width = options.screenWidth;
  scene.screen().height = options.screenHeight;
  scene.services().SetRewardedAds(
      std::make_shared<engine::LocalRewardedAds>(engine::LocalRewardedAds::Settings{.mode = AdsMode(options.ads)}));
  // The lambda holds the scene by reference and looks for a covering control when it is called,
  // not now, so the scene must outlive the recogniser. Only the height sets the density: 1920
  // pixels give 400 dpi and 960 give 200, whatever the width.
  scene.services().SetGestures(std::make_shared<engine::GestureRecognizer>(
      [&scene](engine::Vector2 point) { return engine::UiHitTest::AnyControlCovers(scene, point); },
      DpiFor(options.screenHeight)));
}

}  // namespace platform::session
