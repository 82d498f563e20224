/*
 * Checks that the words on the game's screens fit their boxes, by blanking one text at a time and
 * seeing which pixels change. The test plays one run from the title through the shop, the tutorial
 * and the second-chance offer to the game-over card, and walks the object tree of each screen on
 * the way. The walk finds the text's drawn area and holds it against the layout box, with wider
 * side margins for buttons. The whole course is repeated for each screen size in the parameter
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawnScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/CameraController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "support/MainSceneTest.hpp"

namespace {

// Every screen drawn at a desktop's and at a phone's size, with an advertisement ready so the
// second-chance offer shows too.
class TextFitTest : public testing_support::MainSceneTest, public ::testing::WithParamInterface<engine::Screen> {
 protected:
  TextFitTest() : MainSceneTest({.loadSeconds = 0.1f, .showSeconds = 0.5f}) {}

  // The scene takes its size before the camera is fitted to it, and the output gets the same size.
  // A skip leaves SetUp before the renderer is made, and GoogleTest then does not run the body.
  void SetUp() override {
    scene->screen() = GetParam();
    main.camera->GetComponent<game::CameraController>()->MultipleResolution();
    if (!output.Start(GetParam().width, GetParam().height)) GTEST_SKIP() << output.error();
    renderer = std::make_unique<desktop::SceneRenderer>(output.renderer(), testing_support::kFontFile);
  }

  engine::Picture Render() { return testing_support::DrawScene(*renderer, *scene, main, {}); }

  // Each label and captioned control of the screen, drawn with and without its text: what its
  // text changes lies inside the control, clear of its edges.
  void WalkScreen(const char* screen, engine::GameObject& root) {
    // This one picture is compared with for all the texts of the screen. That holds as long as no
    // frame is stepped during the walk and each text is put back after its turn.
    const engine::Picture shown = Render();
    int checked = 0;
    // A lambda cannot call itself by name, so it is handed to itself as `self` to go down the
    // tree.
    const auto visit = [&](const auto& self, engine::GameObject& object) -> void {
      // Leaving here skips the children too, so a switched-off panel is passed over as a whole.
      if (!object.activeSelf()) return;
      auto* text = object.GetComponent<engine::Text>();
      const auto* layout = object.GetComponent<engine::RectLayout>();
      if (text && layout && text->enabled() && !text->text.empty() && text != main.countdownText) {
        const std::string said = text->text;
        text->text.clear();
        const std::optional<engine::Rect> ink = testing_support::ChangedArea(shown, Render());
        text->text = said;
        // A text the screen does not show (an owned character's price) has nothing to keep inside.
        if (ink) {
          ++checked;
          ExpectInside(*ink, layout->ScreenRect(scene->screen()), object.GetComponent<engine::Button>() != nullptr,
                       std::string(screen) + ": '" + said + "' (" + object.name + ")");
        }
      }
      for (int i = 0; i < object.transform().childCount(); ++i) self(self, object.transform().GetChild(i).gameObject());
    };
    visit(visit, root);
    // Without this, a screen on which no text was found would pass unchecked.
    EXPECT_GT(checked, 0) << screen;
  }

  // A button's sides are round: its text keeps a fifth of its height clear of them.
  static void ExpectInside(const engine::Rect& ink, const engine::Rect& box, bool button, const std::string& what) {
    // The margin is 5% of the shorter side and at least one pixel. A button of 200 x 60 keeps 3
    // pixels above and below its text and 60 * 0.2 = 12 at either side.
    const float margin = std::max(1.0f, std::min(box.width, box.height) * 0.05f);
    const float side = button ? std::max(margin, box.height * 0.2f) : margin;
    EXPECT_GE(ink.x, box.x + side) << what;
    EXPECT_LE(ink.x + ink.width, box.x + box.width - side) << what;
    EXPECT_GE(ink.y, box.y + margin) << what;
    EXPECT_LE(ink.y + ink.height, box.y + box.height - margin) << what;
  }

  // Declared before the renderer that draws through it, so it is destroyed after it.
  testing_support::OffscreenRenderer output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
};

// The screens come in the order a player reaches them, and each walk waits for its screen to be
// up. The steps depend on the ones before: the shop has to be closed before play is pressed.
TEST_P(TextFitTest, EveryScreensTextStaysInsideItsBox) {
  Frames(40);
  WalkScreen("title", *main.ui);
  Press(*main.shopButton);
  Frames(20);
  WalkScreen("shop", main.uiShop->gameObject());
  Press(*main.shopCloseButton);
  Press(*main.playButton);
  ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  WalkScreen("tutorial", *main.uiStart->tutorial);
  Press(*main.tutorialStartButton);
  ASSERT_TRUE(RunUntil(
      [&] {
        // The button has to be both pressable and shown, with all its parents active; otherwise
        // the walk could start on a panel that is still hidden.
        return main.declineSecondChanceButton->IsInteractable() &&
               main.declineSecondChanceButton->gameObject().activeInHierarchy();
      },
      60 * 60));
  // Gives the offer time to settle, as the walk compares still pictures.
  Frames(40);
  WalkScreen("second chance", *main.uiFinish->secondChange);
  // Turning the offer down ends the run for good, which leads on to the game-over card.
  Press(*main.declineSecondChanceButton);
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 10));
  Frames(60);
  WalkScreen("game over", *main.ui);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest, ::testing::Values(engine::Screen{540, 960}, engine::Screen{390, 844}),
                         [](const auto& shape) {
                           // Test names may hold letters, digits and underscores, so a size is
                           // written with an x, as in 540x960.
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
