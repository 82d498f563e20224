/*
 * Plays the main scene, draws it to pictures and judges them by their pixels and by the boxes the
 * layout gives. UseScreen comes first; then button presses and frames bring the game to a screen,
 * and RunToLoopShare or RunToBob stops an animation at a wanted phase. Render takes the picture,
 * and CentroidOf boils a region of it down to a mean position and a pixel count. Boxes, fingertips
 * and pictures that are compared belong to one scene time, so no frames may be stepped between
 * taking them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DrawnMainSceneTest.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/GestureLessons.hpp"
#include "game/ui/TutorialCard.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/IdleCharacterArt.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/TutorialHandArt.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using desktop::render::TutorialHandArt;
using testing_support::Rgb;

// All three channels must be bright, so a strong colour such as (255, 255, 0) does not pass.
bool WhiteIsh(Rgb p) { return p.r > 225 && p.g > 225 && p.b > 225; }

// The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 10 and
// one starting there are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// While pixels are gathered x and y hold sums; the mean replaces them at the end. With a count of
// 0 the position stays (0, 0) and means nothing, so check the count before using it.
struct Centroid {
  float x = 0.0f;
  float y = 0.0f;
  long count = 0;
};

// `test` picks the pixels by colour. The rectangle is clipped to the picture, so a box partly off
// the screen is fine, and its edges are cut to whole pixels: x = 10.6 with width 5 covers columns
// 10 to 14.
template <class Test>
Centroid CentroidOf(const engine::Picture& picture, const engine::Rect& rect, Test test) {
  Centroid c;
  for (int y = std::max(0, static_cast<int>(rect.y));
       y < std::min(picture.height, static_cast<int>(rect.y + rect.height)); ++y) {
    for (int x = std::max(0, static_cast<int>(rect.x));
         x < std::min(picture.width, static_cast<int>(rect.x + rect.width)); ++x) {
      if (!test(testing_support::PixelAt(picture, x, y))) continue;
      c.x += static_cast<float>(x);
      c.y += static_cast<float>(y);
      ++c.count;
    }
  }
  // Nothing matched leaves the count at 0, and dividing by it would give NaN.
  if (c.count > 0) c.x /= static_cast<float>(c.count), c.y /= static_cast<float>(c.count);
  return c;
}

// The screens a player meets first, the title and the tutorial overlay, as the software renderer
// draws them at a desktop window's size and at a phone's.
class WelcomeScreensTest : public testing_support::DrawnMainSceneTest {
 protected:
  // With no advertisement ready the second-chance offer stays away, so a run ends at the restart
  // button without anything to decline.
  WelcomeScreensTest() : DrawnMainSceneTest({.mode = engine::LocalRewardedAds::Mode::NeverReady}) {}

  // The control's object must carry a RectLayout, as the lookup is used unchecked.
  engine::Rect OnScreen(const engine::Component& control) const {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
  }

  // A sprite's world box, in output pixels, as the main camera sees it.
  engine::Rect OnScreen(const engine::GameObject& part) const {
    const auto& sprite = *part.GetComponent<engine::SpriteRenderer>();
    // A sprite without a size of its own counts as one unit square; with a scale of (2, 0.5) its
    // world box is then 2 by 0.5.
    const engine::Vector2 size = sprite.sprite.size.value_or(engine::Vector2{1.0f, 1.0f});
    const engine::Vector3 scale = part.transform().lossyScale();
    const engine::Camera& camera = *scene->mainCamera();
    const desktop::render::Letterbox box(scene->screen().width, scene->screen().height);
    // Built anew on each call because the camera moves: a rectangle kept from an earlier frame no
    // longer matches the picture.
    const desktop::render::WorldView view(box.output(), camera.transform().position().XY(), camera.orthographicSize);
    return view.ToScreen(part.transform().position().XY(), {size.x * scale.x, size.y * scale.y});
  }

  // Play pressed, the overlay settled in and GO pressable.
  void ShowTutorial() {
    // Waiting for the GO button to become interactable, rather than for a fixed number of frames,
    // keeps this independent of how long the overlay takes to come in.
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  }

  // Steps on until a hand's loop stands between `from` and `to` (shares of the loop).
  void RunToLoopShare(TutorialHandArt::Gesture gesture, float from, float to) {
    // The target is a range because time advances in whole frames. It must be wider than one
    // frame's share of the loop, or the steps could jump over it.
    const auto share = [&] { return TutorialHandArt::LoopShare(gesture, scene->time()); };
    ASSERT_TRUE(RunUntil([&] { return share() >= from && share() < to; }, 200));
  }

  // Looks only at direct children of the lessons and skips those without an image or whose sprite
  // name stands for no gesture. The pointers belong to the scene and are good only as long as it
  // lives.
  std::vector<std::pair<const engine::Image*, TutorialHandArt::Gesture>> Hands() const {
    std::vector<std::pair<const engine::Image*, TutorialHandArt::Gesture>> hands;
    const engine::Transform& lessons = main.uiStart->tutorial->GetComponent<game::TutorialCard>()->lessons->transform();
    for (int i = 0; i < lessons.childCount(); ++i) {
      const auto* image = lessons.GetChild(i).gameObject().GetComponent<engine::Image>();
      if (!image) continue;
      if (const auto gesture = TutorialHandArt::Of(image->sprite.name)) hands.emplace_back(image, *gesture);
    }
    return hands;
  }

  // Found by sprite name among the title's direct children. It returns a reference and so cannot
  // report "none"; throwing makes GoogleTest fail the test with this message.
  const engine::Image& WornCharacter() const {
    const engine::Transform& title = main.uiStart->startGame->transform();
    for (int i = 0; i < title.childCount(); ++i) {
      const auto* image = title.GetChild(i).gameObject().GetComponent<engine::Image>();
      if (image && image->sprite.name == desktop::render::IdleCharacterArt::kSprite) return *image;
    }
    throw std::runtime_error("the title has no place for the worn character");
  }

  // Steps on until the idle bob is near `share` of its period (0.25 its top, 0.75 its bottom).
  void RunToBob(float share) {
    // The remainder of time by period gives the phase: with a period of 2 s, a time of 5.5 s
    // leaves 1.5 s, a share of 0.75.
    const auto at = [&] {
      const double period = desktop::render::IdleCharacterArt::kBobSeconds;
      return static_cast<float>(std::fmod(scene->time(), period) / period);
    };
    // The difference does not wrap round, so this suits targets well inside the period, not ones
    // near 0 or 1.
    ASSERT_TRUE(RunUntil([&] { return std::fabs(at() - share) < 0.02f; }, 200));
  }
};

TEST_F(WelcomeScreensTest, EachHandIsDrawnInItsPlaceAndShowsItsGestureFrameByFrame) {
  ASSERT_TRUE(UseScreen({540, 960})) << output->error();
  ShowTutorial();
  const auto hands = Hands();
  ASSERT_EQ(hands.size(), 3u);
  for (const auto& [image, gesture] : hands) {
    const std::string& name = image->sprite.name;
    const engine::Rect box = OnScreen(*image);
    RunToLoopShare(gesture, 0.12f, 0.18f);  // a swipe's finger down where it starts; a tap's above the glass
    // Read at the same scene time as the picture on the next line, so the fingertip and the drawn
    // glove belong to the same moment.
    const engine::Vector2 tip = TutorialHandArt::Fingertip(box, gesture, scene->time());
    const Centroid before = CentroidOf(Render(name + "-start.png"), box, WhiteIsh);
    // Makes sure the centroid rests on a real glove and not on a few stray pixels: a box of 100 by
    // 100 needs more than 300 white ones.
    ASSERT_GT(before.count, box.width * box.height * 0.03) << name << ": the glove is in its box";
    EXPECT_NEAR(before.x, tip.x, box.width * 0.15f) << name << ": the glove under its fingertip";
    // Picture y grows downwards, so a larger y is lower on the screen.
    EXPECT_GT(before.y, tip.y) << name << ": the hand hangs below the fingertip";

    if (gesture == TutorialHandArt::Gesture::Tap) {
      RunToLoopShare(gesture, 0.42f, 0.5f);  // pressed
      const Centroid down = CentroidOf(Render(name + "-pressed.png"), box, WhiteIsh);
      EXPECT_NEAR(down.x, before.x, box.width * 0.05f) << "a tap stays in place";
      EXPECT_GT(down.y - before.y, box.height * 0.03f) << "and presses down";
      // The checks after this are for sideways movement, which a tap does not have.
      continue;
    }
    RunToLoopShare(gesture, 0.7f, 0.8f);  // at the swipe's end
    const engine::Vector2 end = TutorialHandArt::Fingertip(box, gesture, scene->time());
    const Centroid after = CentroidOf(Render(name + "-end.png"), box, WhiteIsh);
    const float way = gesture == TutorialHandArt::Gesture::SwipeLeft ? -1.0f : 1.0f;
    // Multiplying by `way` makes movement in the right direction positive. For a left swipe from x
    // = 60 to x = 20 in a box 100 wide, (20 - 60) * -1 = 40 passes the limit of 35.
    EXPECT_GT((after.x - before.x) * way, box.width * 0.35f) << name << ": swipes its way";
    EXPECT_NEAR(after.x, end.x, box.width * 0.15f) << name << ": the glove under its fingertip";
  }
}

TEST_F(WelcomeScreensTest, OnceAllGesturesAreKnownOnlyASmallReminderShows) {
  ASSERT_TRUE(UseScreen({540, 960})) << output->error();
  ShowTutorial();
  engine::GameObject& tutorial = *main.uiStart->tutorial;
  const engine::Picture lessons = Render("tutorial-lessons.png");
  // The frame without the overlay is the baseline for both faces. No frames are stepped between
  // the three pictures, so the world behind is the same and only the overlay can differ.
  tutorial.SetActive(false);
  const engine::Picture hidden = Render();
  // Written while the overlay is off, so that switching it on again brings up the face for a
  // player who knows all gestures.
  scene->settings().SetInt(game::GestureLessons::kKey, game::GestureLessons::kAll);
  tutorial.SetActive(true);
  const engine::Picture reminder = Render("tutorial-reminder.png");

  // What each face adds to the frame, leaving out the GO button both carry.
  // GO and its drop shadow.
  engine::Rect go = OnScreen(*main.tutorialStartButton);
  // Lengthened only downwards: a button 100 high at y = 500 is left out as far as y = 610.
  go = {go.x, go.y, go.width, go.height * 1.1f};
  const engine::Rect hint = OnScreen(*main.tutorialHintText);
  // Counts pixels that differ from the baseline by a colour distance above 30, so faint
  // differences are ignored. With `outsideHint` set the hint's box is skipped too, leaving only
  // what spills out of it.
  const auto added = [&](const engine::Picture& shown, bool outsideHint) {
    long changed = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        // Treating a pixel as a unit square also leaves out those the edge of a box only partly
        // covers.
        const engine::Rect pixel{static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f};
        if (Overlap(pixel, go) || (outsideHint && Overlap(pixel, hint))) continue;
        const auto a = testing_support::PixelAt(shown, x, y);
        const auto b = testing_support::PixelAt(hidden, x, y);
        changed += testing_support::ColourDistance(a, b) > 30 ? 1 : 0;
      }
    }
    return changed;
  };
  const long full = added(lessons, false);
  const long small = added(reminder, false);
  // A tenth of the frame is 51840 pixels. This also gives the one-third comparison below a
  // meaningful size to compare with.
  EXPECT_GT(full, 540 * 960 / 10) << "the lesson covers a good part of the screen";
  EXPECT_GT(small, 0) << "the reminder is drawn";
  EXPECT_LT(small, full / 3) << "and is much smaller";
  EXPECT_EQ(added(reminder, true), 0) << "nothing of it outside its box";
}

// While the player reads the overlay the camera pans back to the figure waiting at the start.
// All that time the start button lies clear of the figure and of the run-up's squares, both their
// faces and their pillars, and the lessons below cover neither the figure nor those faces: at a
// desktop window's size and at a phone's.
TEST_F(WelcomeScreensTest, TheStartButtonAndTheLessonsLeaveTheFigureAndTheFirstSquaresInSight) {
  constexpr int kRunUp = 3;
  const engine::GameObject* lessons = nullptr;
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{390, 844}}) {
    // `lessons` is null only in the first round, so it also tells whether the game has already
    // moved past the title and must start again. The old pointer is not used after the relaunch;
    // it is set anew below.
    if (lessons) Relaunch();
    ASSERT_TRUE(UseScreen({width, height})) << output->error();
    ShowTutorial();
    lessons = main.uiStart->tutorial->GetComponent<game::TutorialCard>()->lessons.Get();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Measured once per size, while the figure and squares are measured again at each step,
    // because the panning camera moves only those on the screen.
    const engine::Rect go = OnScreen(*main.tutorialStartButton);
    const engine::Rect card = lessons->GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
    // Nineteen looks, at frames 0, 10 and so on to 180, so the whole pan is sampled and not just
    // where it ends.
    for (int frame = 0; frame <= 180; frame += 10) {
      const std::string when = size + " at frame " + std::to_string(frame) + " of the overlay";
      // Reaches the figure by its place in the hierarchy, the first child of the player's first
      // child, so reordering those objects would make this measure something else.
      const engine::GameObject& body = main.player->transform().GetChild(0).GetChild(0).gameObject();
      ASSERT_TRUE(body.activeInHierarchy()) << "the figure is out when GO can be pressed";
      EXPECT_FALSE(Overlap(go, OnScreen(body))) << when << ": the figure under GO";
      EXPECT_FALSE(Overlap(card, OnScreen(body))) << when << ": the figure under the lessons";
      for (const auto& lane : main.createMap->maps) {
        for (int column = 0; column < kRunUp; ++column) {
          const engine::Transform& square = lane->GetChild(column);
          const engine::Rect face = OnScreen(game::PartOf(square, game::SquarePart::Face));
          const engine::Rect pillar = OnScreen(game::PartOf(square, game::SquarePart::Pillar));
          const std::string which = " column " + std::to_string(column) + " of " + lane->gameObject().name;
          EXPECT_FALSE(Overlap(go, face) || Overlap(go, pillar)) << when << ":" << which << " under GO";
          EXPECT_FALSE(Overlap(card, face)) << when << ":" << which << "'s face under the lessons";
        }
      }
      Frames(10);
    }
    Render("tutorial-" + size + ".png");
  }
}

// The title shows the character the shop has worn, bobbing by the game's time, and after a run it
// comes back as clean as at launch, the character still there.
TEST_F(WelcomeScreensTest, TheTitleShowsTheWornCharacterIdlingAndNothingOfTheLastRun) {
  // Written before any frame is run, with characters 0 and 1 owned and 1 worn. The temporary
  // stream closes at the end of the statement, so the file is complete when the game reads it.
  std::ofstream(folder / "BuySave.json") << R"({"charactersBuyed":[0,1],"characterSelected":1})";
  const auto blue = [](Rgb p) { return p.b > 200 && p.r < 130; };  // the cube; the sky and the chick are not
  ASSERT_TRUE(UseScreen({540, 960})) << output->error();
  Frames(2);
  // One fixed box serves both pictures, so the centroids differ by the bob and not by a moving
  // frame of reference.
  const engine::Rect box = OnScreen(WornCharacter());
  RunToBob(0.25f);
  const engine::Picture high = Render("title-worn-high.png");
  RunToBob(0.75f);
  const engine::Picture low = Render();
  const Centroid up = CentroidOf(high, box, blue);
  const Centroid down = CentroidOf(low, box, blue);
  EXPECT_GT(up.count, box.width * box.height * 0.15) << "the worn cube, not the first character";
  // The low picture's centroid has the larger y, since y grows downwards.
  EXPECT_GT(down.y - up.y, box.height * 0.03f) << "it bobs";
  // A cube cut off at the box's edge at either end of the bob would lose blue pixels, so the
  // counts must agree within 15 percent.
  EXPECT_NEAR(static_cast<double>(down.count), static_cast<double>(up.count), up.count * 0.15) << "and stays whole";

  ShowTutorial();
  Press(*main.tutorialStartButton);
  // No input is given after GO, so the run has to end by itself within 3600 steps.
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 60)) << "the figure dies alone";
  Press(*main.homeButton);
  // Waits for both, since the button being interactable does not by itself show that the title is
  // active again.
  ASSERT_TRUE(
      RunUntil([&] { return main.playButton->IsInteractable() && main.uiStart->startGame->activeSelf(); }, 120));
  RunToBob(0.25f);
  const engine::Picture again = Render("title-after-run.png");
  EXPECT_GT(CentroidOf(again, box, blue).count, box.width * box.height * 0.15) << "the character is back";

  // Switching off all a run shows changes not one pixel: none of it is left on the title.
  std::vector<engine::GameObject*> run{main.track,
                                       main.player,
                                       main.uiFinish->finishGame.Get(),
                                       main.uiFinish->secondChange.Get(),
                                       main.effectManager->newHighScore.Get(),
                                       main.effectManager->upperTen.Get()};
  for (const auto& emoji : main.effectManager->emojiCool) run.push_back(emoji.Get());
  for (const auto& emoji : main.playerController->emojiDie) run.push_back(emoji.Get());
  for (engine::GameObject* object : run) object->SetActive(false);
  main.uiController->scoreText->SetEnabled(false);
  // No frame is stepped since `again` was drawn, so the bobbing character stands at the same
  // height and any difference comes from the objects just switched off.
  const engine::Picture clean = Render();
  long differing = 0;
  // Compares channel bytes, not pixels: one pixel differing in red and blue counts twice, which
  // does not matter as the total must be zero.
  for (size_t i = 0; i < again.rgba.size(); ++i) differing += again.rgba[i] != clean.rgba[i] ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

}  // namespace
