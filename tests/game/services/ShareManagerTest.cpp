/*
 * Drives the share button through a scene whose draw and share ports are stood in for by
 * recorders. A press by itself shares nothing; the capture comes during the next frame, after the
 * draw port has run. The fixture notes the number of the last drawn frame and compares it with the
 * scene's current one to tell whether that order held.
 */
#include <gtest/gtest.h>

#include "engine/services/Services.hpp"
#include "game/services/FakeServices.hpp"
#include "game/services/ShareManager.hpp"
#include "support/SceneTest.hpp"

namespace {

// The share and the frame it last drew, made before the scene that is given them.
struct SharePlatform {
  std::shared_ptr<screen_test::RecordingScreenshotShare> share =
      std::make_shared<screen_test::RecordingScreenshotShare>();
  uint64_t drawnFrame = 0;
  // Empty until the fixture's constructor fills it, so the draw port must not run before then:
  // calling an empty std::function throws.
  std::function<uint64_t()> frameNow;

  engine::PlatformPorts Ports() {
    engine::PlatformPorts ports;
    ports.screenshotShare = share;
    ports.draw = [this] { drawnFrame = frameNow(); };
    return ports;
  }
};

// With SharePlatform as the first base, share exists when Ports() reads it, and the object the
// draw lambda points to outlives the SceneTest part.
class ShareManagerTest : protected SharePlatform, public testing_support::SceneTest {
 protected:
  ShareManagerTest() : SceneTest(Ports()) {
    frameNow = [this] { return scene->frameCount(); };
    share->frameDrawn = [this] { return drawnFrame == scene->frameCount(); };
    sharer = &scene->CreateObject("share button").AddComponent<game::ShareManager>();
    Frames(1);
  }

  game::ShareManager* sharer = nullptr;
};

TEST_F(ShareManagerTest, OnePressSharesOneCaptureOfTheDrawnFrame) {
  sharer->ShareScreenShot();
  EXPECT_TRUE(share->shares.empty());  // not before the frame is drawn
  Frames(1);
  ASSERT_EQ(share->shares.size(), 1u);
  EXPECT_EQ(share->shares[0].fileName, "ScreenShot");
  EXPECT_EQ(share->shares[0].message, "Fighting ! ");
  EXPECT_EQ(share->shares[0].subject, "");
  EXPECT_TRUE(share->shares[0].frameDrawn);
  Frames(3);
  EXPECT_EQ(share->shares.size(), 1u);
}

TEST_F(ShareManagerTest, EveryPressSharesOnce) {
  sharer->ShareScreenShot();
  sharer->ShareScreenShot();
  Frames(2);
  EXPECT_EQ(share->shares.size(), 2u);
}

TEST_F(ShareManagerTest, AButtonSwitchedOffBeforeTheFrameEndsSharesNothing) {
  sharer->ShareScreenShot();
  sharer->gameObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(share->shares.empty());
}

}  // namespace
