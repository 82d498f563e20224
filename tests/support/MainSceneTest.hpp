#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/RectLayout.hpp"
#include "support/SceneTest.hpp"

namespace testing_support {

// The game's main scene, played the way a player does: through pointer events on the screen,
// dispatched inside the next frame as a platform's are.
class MainSceneTest : public SceneTest {
 protected:
  explicit MainSceneTest(engine::LocalRewardedAds::Settings adSettings = {.loadSeconds = 0.5f, .showSeconds = 2.0f})
      : ads(std::make_shared<engine::LocalRewardedAds>(adSettings)) {
    Launch();
  }

  // The game closed and opened again on the same data folder: only what it kept there is left.
  void Relaunch() {
    queued.clear();
    pointer.reset();
    scene = FreshScene();
    Launch();
  }

  // Pointer events for the next frame.
  void Down(int finger, engine::Vector2 at) {
    queued.push_back([=, this] { pointer->Down(finger, at); });
  }
  void Move(int finger, engine::Vector2 at) {
    queued.push_back([=, this] { pointer->Move(finger, at); });
  }
  void Up(int finger, engine::Vector2 at) {
    queued.push_back([=, this] { pointer->Up(finger, at); });
  }

  static engine::Vector2 CentreOf(const engine::Component& control, const engine::Screen& screen) {
    const auto rect = control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(screen);
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  }
  // A finger down and up again a frame later.
  void TapAt(engine::Vector2 position) {
    Down(0, position);
    Frames(1);
    Up(0, position);
    Frames(1);
  }
  void Press(const engine::Component& control) { TapAt(CentreOf(control, scene->screen())); }
  // A quick flick in the middle of the screen, `delta` in screen pixels (y down).
  void Swipe(engine::Vector2 delta) {
    const engine::Vector2 from{static_cast<float>(scene->screen().width) * 0.5f,
                               static_cast<float>(scene->screen().height) * 0.55f};
    Down(0, from);
    Frames(1);
    Move(0, from + delta * 0.5f);
    Frames(1);
    Move(0, from + delta);
    Up(0, from + delta);
    Frames(1);
  }
  // Steps frames until `done` holds or `limit` frames have passed; true if it held.
  template <class Condition>
  bool RunUntil(Condition done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  std::shared_ptr<engine::LocalRewardedAds> ads;
  content::MainScene main;
  std::unique_ptr<engine::PointerInput> pointer;
  std::vector<std::function<void()>> queued;

 private:
  void Launch() {
    scene->services().SetRewardedAds(ads);
    main = content::BuildMainScene(*scene);
    pointer = std::make_unique<engine::PointerInput>(*scene);
    scene->onInput = [this] {
      for (const auto& event : queued) event();
      queued.clear();
    };
    scene->Awaken();
  }
};

}  // namespace testing_support
