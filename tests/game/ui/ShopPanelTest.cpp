#include <gtest/gtest.h>

#include "engine/ui/RectLayout.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"
#include "support/MainSceneTest.hpp"

namespace {

// The shop opened from the title, played by pointer.
class ShopPanelTest : public testing_support::MainSceneTest {};

// The shop is drawn over the whole title: a press in a gap between its cards lands on the shop,
// never on PLAY or SHOP beneath it.
TEST_F(ShopPanelTest, APressBetweenTheCardsReachesNothingOfTheTitleBeneath) {
  Frames(2);
  Press(*main.shopButton);
  ASSERT_TRUE(main.uiShop->gameObject().activeSelf());
  const auto covered = [&](const engine::Component& control) {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
  };
  for (const engine::Component* control : {static_cast<const engine::Component*>(main.playButton),
                                           static_cast<const engine::Component*>(main.shopButton)}) {
    const auto box = covered(*control);
    for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      for (float fy : {0.1f, 0.5f, 0.9f}) {
        TapAt({box.x + box.width * fx, box.y + box.height * fy});
        ASSERT_FALSE(main.uiStart->isGoAnimate) << "a run started under the shop at " << fx << ", " << fy;
        if (!main.uiShop->gameObject().activeSelf()) Press(*main.shopButton);
      }
    }
  }
  Press(*main.shopCloseButton);
  EXPECT_FALSE(main.uiShop->gameObject().activeSelf());
  Press(*main.playButton);
  EXPECT_TRUE(main.uiStart->isGoAnimate) << "the title takes presses again once the shop is closed";
}

}  // namespace
