/*
 * Hands out one service of each kind for a scene, taking it from the scene's ports or making a
 * local one the first time it is asked for. Services that log are given the scene's log as they
 * are installed or made. Those that also run on game time are kept as plain pointers in a small
 * table, which Advance walks each frame. The table owns nothing, so it is rebuilt after every
 * change to a service it covers.
 */
#include "engine/services/Services.hpp"

#include <filesystem>
#include <string>

#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/FrameService.hpp"
#include "engine/services/GestureRecognizer.hpp"
#include "engine/services/Haptics.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/services/LogsToScene.hpp"
#include "engine/services/SavesTransfer.hpp"
#include "engine/services/SqliteGameServices.hpp"
#include "engine/ui/UiHitTest.hpp"

namespace engine {
namespace {

// A service that logs hears the scene's log.
template <class Service>
std::shared_ptr<Service> Attached(std::shared_ptr<Service> service, Scene& scene) {
  // The cast of a null pointer gives null, so an empty service passes through untouched.
  if (auto* logs = dynamic_cast<LogsToScene*>(service.get())) logs->UseLog(scene.log());
  return service;
}

// Whether the service keeps time; an installed platform of any kind may.
template <class Service>
FrameService* TimedPart(const std::shared_ptr<Service>& service) {
  return dynamic_cast<FrameService*>(service.get());
}

}  // namespace

Services::Services(Scene& scene)
    : gameServices_(scene.ports().gameServices),
      screenshotShare_(scene.ports().screenshotShare),
      haptics_(scene.ports().haptics),
      savesTransfer_(scene.ports().savesTransfer),
      scene_(scene) {
  // The returned pointer is the one already held, so it can be dropped; only the log hookup
  // matters here.
  if (screenshotShare_) Attached(screenshotShare_, scene_);
  FindTimed();
}
Services::~Services() = default;

RewardedAds& Services::rewardedAds() {
  if (!rewardedAds_) {
    rewardedAds_ = Attached(std::make_shared<LocalRewardedAds>(), scene_);
    FindTimed();
  }
  return *rewardedAds_;
}

GameServices& Services::gameServices() {
  if (!gameServices_) {
    // The null clock makes the service stamp records with the system clock. Construction already
    // tries to open the database, so that cost falls on the first call.
    gameServices_ = std::make_shared<SqliteGameServices>(scene_.DataFile("games.db"), nullptr, scene_.dataDurability());
    FindTimed();
  }
  return *gameServices_;
}

ScreenshotShare& Services::screenshotShare() {
  if (!screenshotShare_) {
    screenshotShare_ = Attached(std::make_shared<LocalScreenshotShare>(
                                    scene_.dataFolder(), LocalScreenshotShare::BlankScreenSource(scene_.screen()),
                                    [&log = scene_.log()](const std::filesystem::path& picture,
                                                          std::string_view message, std::string_view subject) {
                                      // The log is held by reference, so this share must not be
                                      // used after the scene is gone.
                                      log.Message("Screenshot ready to share at '" + picture.string() + "': \"" +
                                                  std::string(subject) + "\" - \"" + std::string(message) + "\"");
                                    }),
                                scene_);
    FindTimed();
  }
  return *screenshotShare_;
}

Gestures& Services::gestures() {
  if (!gestures_) {
    gestures_ = Attached(std::make_shared<GestureRecognizer>(
                             [&scene = scene_](Vector2 point) { return UiHitTest::AnyControlCovers(scene, point); }),
                         scene_);
    FindTimed();
  }
  return *gestures_;
}

Haptics& Services::haptics() {
  // Haptics has no slot in the timed table, so nothing is rebuilt.
  if (!haptics_) haptics_ = std::make_shared<NoHaptics>();
  return *haptics_;
}

SavesTransfer& Services::savesTransfer() {
  if (!savesTransfer_) savesTransfer_ = std::make_shared<NoSavesTransfer>();
  return *savesTransfer_;
}

void Services::SetRewardedAds(std::shared_ptr<RewardedAds> ads) {
  // Passing null clears the slot, and the next rewardedAds() makes a LocalRewardedAds again.
  rewardedAds_ = Attached(std::move(ads), scene_);
  // The replaced service may just have been destroyed, so its old pointer must leave the table
  // before the next Advance.
  FindTimed();
}
void Services::SetGestures(std::shared_ptr<Gestures> gestures) {
  gestures_ = Attached(std::move(gestures), scene_);
  FindTimed();
}

void Services::FindTimed() {
  timed_ = {TimedPart(rewardedAds_), TimedPart(gameServices_), TimedPart(screenshotShare_), TimedPart(gestures_)};
}

void Services::Advance(float deltaTime) {
  for (FrameService* timed : timed_) {
    if (timed) timed->Advance(deltaTime);
  }
}

}  // namespace engine
