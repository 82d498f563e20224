/*
 * Presses a share button in a test scene and checks that one press leads to one share, made only
 * after the frame of the press is drawn. A recording service is plugged into the scene, so each
 * test presses, runs frames and reads its list.
 */
#include <gtest/gtest.h>

#include "engine/services/Services.hpp"
#include "game/services/FakeServices.hpp"
#include "game/services/ShareManager.hpp"
#include "support/SceneTest.hpp"

namespace {

class ShareManagerTest : public testing_support::SceneTest {
 protected:
  ShareManagerTest() {
    scene->services().SetScreenshotShare(share);
    // Drawing stamps the frame number, and the recorder's check below compares that stamp with the
    // current count, so a share made before this frame's draw would find an older number.
    scene->onDraw = [this] { drawnFrame = scene->frameCount(); };
    share->frameDrawn = [this] { return drawnFrame == scene->frameCount(); };
    sharer = &scene->CreateObject("share button").AddComponent<game::ShareManager>();
    Frames(1);
  }

  std::shared_ptr<screen_test::RecordingScreenshotShare> share =
      std::make_shared<screen_test::RecordingScreenshotShare>();
  game::ShareManager* sharer = nullptr;
  uint64_t drawnFrame = 0;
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
  // The press is still waiting here, so switching its object off has to cancel it.
  sharer->gameObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(share->shares.empty());
}

}  // namespace
