/*
 * Drives the main scene as a player would, by pressing its controls and running frames, sets
 * diamonds and scores directly on the game manager, and then judges mostly by the drawn picture. A
 * check either measures what share of a box has a given colour, or draws twice around one change
 * and looks at where the pictures differ. Boxes come from a control's own layout rectangle or from
 * the reference screen mapped onto the output, so they follow the screen's size. SetUp opens the
 * output and the renderer, which must exist before anything is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DrawnScene.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/UIFinish.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "support/InEnglish.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using testing_support::ChangedArea;
using testing_support::Rgb;

// Splits a 0xRRGGBB number into its channels, so 0xB8A6FF is compared as 184, 166, 255. The
// distance has to stay strictly below `by`.
bool Near(Rgb p, uint32_t rgb, int by) {
  return testing_support::ColourDistance(p, {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                             static_cast<int>(rgb & 0xFF)}) < by;
}
// The smallest box around both. The width runs from the leftmost edge to the rightmost: x 10 with
// width 20 and x 50 with width 10 give x 10 with width 50.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}
// The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to 10
// and one starting at 10 give false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Reddish(Rgb p) { return p.r > 170 && p.g < 120 && p.b < 140; }
// Green has to lead red by more than 60 and blue by more than 20, so white and greys fail however
// bright they are, while a bluish green still passes.
bool Greenish(Rgb p) { return p.g > 130 && p.g > p.r + 60 && p.g > p.b + 20; }

// The shop and the game-over card as a player meets them, with no advertisement ever ready so
// the first death ends the run.
class ShopAndGameOverTest : public testing_support::MainSceneTest {
 protected:
  ShopAndGameOverTest() : MainSceneTest({.mode = engine::LocalRewardedAds::Mode::NeverReady}) {}

  void SetUp() override { Size({540, 960}); }

  // Output and renderer are made anew because the output is started with a fixed width and height.
  // The skip returns from this method alone; reached through SetUp, it also keeps the test's body
  // from running.
  void Size(engine::Screen screen) {
    scene->screen() = screen;
    main.camera->GetComponent<game::CameraController>()->MultipleResolution();
    output = std::make_unique<testing_support::OffscreenRenderer>();
    if (!output->Start(screen.width, screen.height)) GTEST_SKIP() << output->error();
    renderer = std::make_unique<desktop::SceneRenderer>(output->renderer(), testing_support::kFontFile);
  }

  // Written beside the test binary when named, to look at.
  engine::Picture Render(const std::string& pngName = {}) {
    return testing_support::DrawScene(*renderer, *scene, main, overlay, pngName);
  }
  // A box of the 1080 x 1920 reference screen on the output.
  engine::Rect OnScreen(const engine::Rect& reference) const {
    return desktop::render::Letterbox(scene->screen().width, scene->screen().height).Map(reference);
  }
  engine::Rect RectOf(const engine::Component& control) const {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
  }
  // The helper draws through the callback, so it sees the current screen size and overlay. An
  // empty result means that nothing of the object was found in the picture.
  std::optional<engine::Rect> DrawnArea(engine::GameObject& object) {
    return testing_support::DrawnArea(object, [this] { return Render(); });
  }

  void OpenShop() {
    Frames(2);
    Press(*main.shopButton);
    Frames(20);
  }
  // A run that scores `score` and then dies by itself; at 1 over a best of 0 the banner comes up.
  void RunScoring(int score) {
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    Press(*main.tutorialStartButton);
    Frames(30);
    // Set after the run has started, 30 frames in, and written straight to the manager instead of
    // being earned.
    main.gameManager->score = score;
  }
  void ToGameOver() {
    ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 60)) << "the figure dies alone";
    Frames(40);  // the card has slid in
  }

  // Declared before the renderer, which draws through it: members are destroyed in reverse order,
  // so the renderer goes first.
  std::unique_ptr<testing_support::OffscreenRenderer> output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  desktop::Overlay overlay;
};

TEST_F(ShopAndGameOverTest, TheShopShowsTheBalanceThePricesAndTheWornCharacter) {
  main.gameManager->diamonds = 120;
  OpenShop();
  const engine::Picture rich = Render("shop.png");
  // No frame runs between the two pictures, so nothing has moved and only the diamonds differ. The
  // check below therefore also demands that the cards look the same at 120 and at 7.
  main.gameManager->diamonds = 7;
  const engine::Picture poor = Render();
  const auto balance = ChangedArea(rich, poor);
  ASSERT_TRUE(balance) << "the diamonds held are shown";
  EXPECT_TRUE(testing_support::Within(*balance, OnScreen({150, 225, 380, 130}))) << "beside the heading, not elsewhere";

  for (size_t i = 0; i < main.shopSlotButtons.size(); ++i) {
    const engine::Rect card = RectOf(*main.shopSlotButtons[i]);
    // The strip from 69% to 96% of the card's height, where the tag or the price stands: a card at
    // y 100 and 200 high gives 238 to 292.
    const engine::Rect row{card.x, card.y + card.height * 0.69f, card.width, card.height * 0.27f};
    const double green = testing_support::ShareOf(poor, row, Greenish);
    if (i == 0) {
      EXPECT_GT(green, 0.2) << "the worn character is tagged";
      continue;
    }
    EXPECT_LT(green, 0.01) << i;
    engine::Text& price = *main.shopPriceTexts[i];
    const std::string said = price.text;
    // Blanking one price and comparing with `poor` shows where that price was drawn. The text is
    // put back before the asserts, so the next card's comparison again differs by a single price.
    price.text.clear();
    const auto drawn = ChangedArea(poor, Render());
    price.text = said;
    ASSERT_TRUE(drawn) << "card " << i << " shows its price";
    EXPECT_TRUE(testing_support::Within(*drawn, row)) << i;
  }
}

TEST_F(ShopAndGameOverTest, ACharacterThePlayerCannotPayForSaysHowManyDiamondsAreMissing) {
  main.gameManager->diamonds = 43;
  OpenShop();
  const engine::Rect card = RectOf(*main.shopSlotButtons[1]);  // 50 diamonds
  const engine::Rect other = RectOf(*main.shopSlotButtons[2]);
  // Taken before the press: the card has no red of its own that could pass for the message.
  EXPECT_LT(testing_support::ShareOf(Render(), card, Reddish), 0.01);

  Press(*main.shopSlotButtons[1]);
  const engine::Picture seven = Render("shop-need.png");
  EXPECT_GT(testing_support::ShareOf(seven, card, Reddish), 0.1) << "the card says so";
  EXPECT_LT(testing_support::ShareOf(seven, other, Reddish), 0.01) << "only the card pressed";
  // The number missing follows the diamonds held (the balance above changes too).
  main.gameManager->diamonds = 40;
  const engine::Picture ten = Render();
  const engine::Rect tag{card.x, card.y + card.height * 0.25f, card.width, card.height * 0.4f};
  // Counted inside the card's tag instead of with ChangedArea, whose box would take in the balance
  // too. Distances of 30 or less are not counted as a change.
  long changed = 0;
  for (int y = static_cast<int>(tag.y); y < static_cast<int>(tag.y + tag.height); ++y) {
    for (int x = static_cast<int>(tag.x); x < static_cast<int>(tag.x + tag.width); ++x) {
      const int by =
          testing_support::ColourDistance(testing_support::PixelAt(seven, x, y), testing_support::PixelAt(ten, x, y));
      changed += by > 30 ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 20) << "NEED 7 MORE becomes NEED 10 MORE";

  Frames(100);
  EXPECT_LT(testing_support::ShareOf(Render(), card, Reddish), 0.01) << "for a moment only";
  Press(*main.shopSlotButtons[1]);
  EXPECT_GT(testing_support::ShareOf(Render(), card, Reddish), 0.1) << "and again at the next press";

  // Lets the last message run out first, so red found after the purchase could not be left over
  // from the earlier press.
  Frames(100);
  main.gameManager->diamonds = 60;
  Press(*main.shopSlotButtons[1]);
  const engine::Picture bought = Render();
  EXPECT_LT(testing_support::ShareOf(bought, card, Reddish), 0.01) << "a purchase is no shortfall";
  const engine::Rect row{card.x, card.y + card.height * 0.69f, card.width, card.height * 0.27f};
  EXPECT_GT(testing_support::ShareOf(bought, row, Greenish), 0.2) << "and the bought character is worn";
}

TEST_F(ShopAndGameOverTest, TheGameOverCardLabelsTheScoreTheBestTheMedalAndThePlacesOnline) {
  // A best far above 37 keeps this run from setting a new one.
  scene->settings().SetInt("HighScore", 900);
  RunScoring(37);
  ToGameOver();
  const engine::Picture card = Render("gameover-labelled.png");
  const auto lilac = [](Rgb p) { return Near(p, 0xB8A6FF, 60); };
  EXPECT_GT(testing_support::ShareOf(card, OnScreen({130, 840, 260, 58}), lilac), 0.03) << "SCORE";
  EXPECT_GT(testing_support::ShareOf(card, OnScreen({410, 840, 260, 58}), lilac), 0.03) << "BEST";
  // 37 is in the silver band, and the medal's name is in its metal; the next band's line is under it.
  EXPECT_GT(testing_support::ShareOf(card, OnScreen({240, 700, 600, 70}), [](Rgb p) { return Near(p, 0xCBD5E1, 60); }),
            0.03);
  EXPECT_EQ(testing_support::InEnglish(*main.uiFinish->nextRankText), "NEXT: GOLD AT 45");
  EXPECT_GT(testing_support::ShareOf(card, OnScreen({160, 770, 760, 56}), lilac), 0.03) << "NEXT";

  // 52 is past the 45 named for gold, yet the difference must stay inside the score's box, so the
  // medal and the line under it have to remain as they were.
  main.gameManager->score = 52;
  const auto score = ChangedArea(card, Render());
  ASSERT_TRUE(score);
  EXPECT_TRUE(testing_support::Within(*score, OnScreen({130, 898, 260, 112}))) << "the score under its label";

  const engine::Rect world = OnScreen({690, 840, 260, 170});
  // Drawn again because the score has changed since `card`; compared with that picture, the new
  // digits would count as a difference.
  const engine::Picture alone = Render();
  overlay.online.configured = true;
  overlay.online.rank = 12;
  EXPECT_FALSE(ChangedArea(alone, Render())) << "no place shown while the board cannot be reached";
  overlay.online.online = true;
  const auto place = ChangedArea(alone, Render("gameover-online.png"));
  ASSERT_TRUE(place) << "the place on the board";
  EXPECT_TRUE(testing_support::Within(*place, world));
}

// The banner pulses as the new best comes and makes way after a moment; an emoji shows at each
// level-up and at the death. At a desktop's and a phone's shape, none covers another.
TEST_F(ShopAndGameOverTest, TheNewBestBannerAndTheEmojisNeverOverlap) {
  for (const engine::Screen screen : {engine::Screen{540, 960}, engine::Screen{390, 844}}) {
    Size(screen);
    if (!renderer) return;
    const std::string shape = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    RunScoring(1);
    engine::GameObject& banner = *main.effectManager->newHighScore;
    // The banner changes size as it pulses, so one picture could miss its widest reach. Fifteen
    // samples, four frames apart, are joined into one box, which is later held against the
    // emoji's.
    std::optional<engine::Rect> bannerBox;
    for (int frame = 0; frame < 60; frame += 4) {
      Frames(4);
      ASSERT_TRUE(banner.activeSelf()) << shape << ": the banner is up";
      const auto drawn = DrawnArea(banner);
      ASSERT_TRUE(drawn) << shape;
      bannerBox = bannerBox ? Union(*bannerBox, *drawn) : *drawn;
    }
    ASSERT_TRUE(RunUntil([&] { return main.playerController->isDead; }, 60 * 60)) << shape;
    Frames(2);
    engine::GameObject* emoji = nullptr;
    for (const auto& face : main.playerController->emojiDie) {
      if (face->activeSelf()) emoji = face.Get();
    }
    ASSERT_NE(emoji, nullptr) << shape << ": the death's emoji";
    Render("new-best-emoji-" + shape + ".png");
    const auto emojiBox = DrawnArea(*emoji);
    ASSERT_TRUE(emojiBox) << shape;
    EXPECT_FALSE(Overlap(*bannerBox, *emojiBox)) << shape;
    ToGameOver();
    Render("gameover-new-best-" + shape + ".png");
    EXPECT_FALSE(DrawnArea(banner)) << shape << ": the banner has had its moment; the card says it";
    Press(*main.homeButton);
    Frames(90);
    // The next shape plays in the same scene, and its score of 1 has to beat the stored best for
    // the banner to come up again.
    scene->settings().SetInt("HighScore", 0);
  }
}

}  // namespace
