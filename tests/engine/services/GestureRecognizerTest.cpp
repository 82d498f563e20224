/*
 * Feeds made-up pointer presses, moves and releases, each with its own time, into a gesture
 * recognizer and checks the taps and swipes it reports. Listeners copy each reported finger into
 * one of two lists, which the tests then read. A press ends as a tap if it is short and stays
 * close to where it began, and becomes a swipe as soon as it has gone far enough. Further tests
 * cover screen density, runs of taps, controls under the finger, bad input and several fingers at
 * once.
 */
#include "engine/services/GestureRecognizer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/services/Services.hpp"
#include "engine/services/ServicesTest.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/util/Callback.hpp"

using engine::Finger;
using engine::GestureRecognizer;
using engine::Gestures;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

MATCHER_P2(TapAt, start, count, "") { return arg.startScreenPosition == start && arg.tapCount == count; }
// Swipe distances are differences of floats, so they are compared with a small tolerance, while
// the tap matcher wants exact positions.
MATCHER_P(SwipeBy, delta, "") {
  return std::abs(arg.swipeScreenDelta.x - delta.x) < 1e-4f && std::abs(arg.swipeScreenDelta.y - delta.y) < 1e-4f;
}

class GestureRecognizerTest : public ServicesTest {
 protected:
  void Listen(Gestures& gestures) {
    gestures.onTap.Add(engine::Callback<const Finger&>::Lambda([this](const Finger& f) { taps.push_back(f); }));
    gestures.onSwipe.Add(engine::Callback<const Finger&>::Lambda([this](const Finger& f) { swipes.push_back(f); }));
  }
  // Each call replaces the recognizer along with its fingers and tap history, so a reference from
  // an earlier call must not be used afterwards. At the baseline density one pixel counts as one
  // unit, and the limits can be read directly in pixels.
  GestureRecognizer& Make(GestureRecognizer::OverGui overGui = {}, float dpi = GestureRecognizer::kBaselineDpi) {
    recognizer = std::make_unique<GestureRecognizer>(std::move(overGui), dpi);
    Listen(*recognizer);
    return *recognizer;
  }
  // Down and up at the same place, 0.1 s apart.
  void Tap(Vector2 at, double time, int pointer = 0) {
    // It works on the fixture's recognizer, which therefore has to be made first.
    recognizer->PointerDown(pointer, at, time);
    recognizer->PointerUp(pointer, at, time + 0.1);
  }

  std::unique_ptr<GestureRecognizer> recognizer;
  std::vector<Finger> taps;
  std::vector<Finger> swipes;
};

TEST_F(GestureRecognizerTest, TapNeedsAShortPressThatStaysWithinTheSlop) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;  // moves after going down at (500, 800)
    double heldSeconds;
    bool tap;
  };
  // The slop is exclusive: 7.9 pixels still give a tap and 8 do not. Once a finger has left it,
  // coming back does not help, as the path out to 520 and back shows. A press of 0.35 s is still a
  // tap and one of 0.36 s is not.
  const Case cases[] = {
      {"still", {}, 0.1, true},
      {"wobble below the slop", {{505, 805}, {507.9f, 800}}, 0.1, true},
      {"exactly the slop", {{508, 800}}, 0.1, false},
      {"out and back", {{520, 800}, {500, 800}}, 0.1, false},
      {"longest tap", {}, 0.35, true},
      {"slow press", {}, 0.36, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps.clear();
    GestureRecognizer& gestures = Make();
    gestures.PointerDown(3, {500, 800}, 10.0);
    for (Vector2 to : c.path) gestures.PointerMove(3, to, 10.05);
    EXPECT_THAT(taps, IsEmpty()) << "a tap is only known on release";
    const Vector2 end = c.path.empty() ? Vector2{500, 800} : c.path.back();
    gestures.PointerUp(3, end, 10.0 + c.heldSeconds);

    ASSERT_EQ(taps.size(), c.tap ? 1u : 0u);
    EXPECT_THAT(swipes, IsEmpty());
    if (!c.tap) continue;
    EXPECT_EQ(taps[0].index, 3);
    EXPECT_EQ(taps[0].tapCount, 1);
    EXPECT_EQ(taps[0].startScreenPosition, (Vector2{500, 800}));
    // The finger keeps both places: after the wobble it still starts at (500, 800) but ends at
    // (507.9, 800).
    EXPECT_EQ(taps[0].screenPosition, end);
    EXPECT_EQ(taps[0].swipeScreenDelta, (Vector2{}));
  }
}

TEST_F(GestureRecognizerTest, SwipeIsReportedOnceMidDragWithYUp) {
  struct Case {
    const char* name;
    Vector2 step;  // screen pixels per move, y down
  };
  const Case cases[] = {{"up and right", {10, -10}}, {"down and left", {-10, 10}}, {"left", {-15, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    swipes.clear();
    GestureRecognizer& gestures = Make();
    const Vector2 start{540, 960};
    gestures.PointerDown(0, start, 1.0);
    Vector2 at = start;
    int moves = 0;
    // The cap on moves ends the loop if no swipe is ever reported, and the check after it then
    // fails. A diagonal step is about 14.1 pixels long, so the second move reaches 28.3 and the
    // third 42.4, past the 40 needed.
    while (swipes.empty() && moves < 10) {
      at = at + c.step;
      gestures.PointerMove(0, at, 1.0 + 0.01 * ++moves);
    }
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_GE(Vector2::Distance(start, at), 40.0f);
    EXPECT_LT(Vector2::Distance(start, at - c.step), 40.0f) << "reported as soon as the distance was reached";
    // Screen y grows downwards and the swipe's y upwards, so y is subtracted the other way round:
    // three steps of (10, -10) give (30, 30).
    EXPECT_THAT(swipes[0], SwipeBy((Vector2{at.x - start.x, start.y - at.y})));
    EXPECT_EQ(swipes[0].screenPosition, at);
    EXPECT_EQ(swipes[0].tapCount, 0);

    gestures.PointerMove(0, at + c.step * 5, 1.2);
    gestures.PointerMove(0, start, 1.25);
    // The release is 0.3 s after the press and right at the start, so time and end point alone
    // would allow a tap. The swipe already reported has to rule it out.
    gestures.PointerUp(0, start, 1.3);
    EXPECT_EQ(swipes.size(), 1u);
    EXPECT_THAT(taps, IsEmpty()) << "back where it began, the finger still made no tap";
  }
}

TEST_F(GestureRecognizerTest, ReleaseFarFromTheStartIsASwipeEvenWithoutMoves) {
  GestureRecognizer& gestures = Make();
  gestures.PointerDown(0, {100, 100}, 0.0);
  gestures.PointerUp(0, {100, 160}, 0.1);

  ASSERT_EQ(swipes.size(), 1u);
  // Sixty pixels down the screen become -60, and the release has to measure the distance itself as
  // no move came before it.
  EXPECT_THAT(swipes[0], SwipeBy((Vector2{0, -60})));
  EXPECT_THAT(taps, IsEmpty());
}

TEST_F(GestureRecognizerTest, ThresholdsScaleWithTheScreenDensity) {
  // Twice the baseline density doubles the limits in pixels: the slop becomes 16 and the swipe
  // distance 80.
  GestureRecognizer& gestures = Make({}, 320.0f);
  EXPECT_FLOAT_EQ(gestures.ScalingFactor(), 2.0f);

  gestures.PointerDown(0, {0, 0}, 0.0);
  gestures.PointerUp(0, {15, 0}, 0.1);  // 7.5 dp
  EXPECT_EQ(taps.size(), 1u);
  gestures.PointerDown(0, {0, 0}, 1.0);
  gestures.PointerMove(0, {78, 0}, 1.05);  // 39 dp
  EXPECT_THAT(swipes, IsEmpty());
  // Exactly 40 dp is enough for a swipe, so this limit is inclusive, unlike the slop.
  gestures.PointerMove(0, {80, 0}, 1.1);
  EXPECT_EQ(swipes.size(), 1u);

  for (float nonsense : {0.0f, -160.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Clearing the log first makes sure the warning comes from this value and not from the one
    // before.
    engine::Log::Clear();
    EXPECT_FLOAT_EQ(GestureRecognizer({}, nonsense).ScalingFactor(), 1.0f);
    EXPECT_TRUE(Warned("screen density"));
  }
}

TEST_F(GestureRecognizerTest, TapCountGrowsWithinTheIntervalAndSlopAndStartsOverOtherwise) {
  // The pause runs from one tap's release to the next press, and each helper tap lasts 0.1 s. The
  // tap at 1.5 comes only 0.19 s after a release and is turned down for its distance alone.
  GestureRecognizer& gestures = Make();
  Tap({300, 300}, 0.0);   // up at 0.1
  Tap({310, 310}, 0.4);   // 0.3 s after the last release, 14 px away
  Tap({300, 320}, 0.8);   // 20 px from the last one
  Tap({300, 320}, 1.21);  // 0.31 s: too late
  Tap({330, 320}, 1.5);   // 30 px: too far
  Tap({330, 320}, 1.7);
  gestures.PointerDown(0, {330, 320}, 1.9);  // a swipe between taps breaks the run
  gestures.PointerUp(0, {330, 400}, 1.95);
  // This tap is at the same place as the one released at 1.8 and only 0.2 s later, so only the
  // swipe in between can have reset its count to 1.
  Tap({330, 320}, 2.0);

  EXPECT_THAT(taps, ElementsAre(TapAt(Vector2{300, 300}, 1), TapAt(Vector2{310, 310}, 2), TapAt(Vector2{300, 320}, 3),
                                TapAt(Vector2{300, 320}, 1), TapAt(Vector2{330, 320}, 1), TapAt(Vector2{330, 320}, 2),
                                TapAt(Vector2{330, 320}, 1)));
}

TEST_F(GestureRecognizerTest, StartedOverGuiIsFixedAtPressWhileTheQueryFollowsTheFinger) {
  float guiRight = 100.0f;  // a panel along the left edge
  // The panel's edge is captured by reference, so changing it later changes what the query
  // answers.
  GestureRecognizer& gestures = Make([&](Vector2 point) { return point.x < guiRight; });

  gestures.PointerDown(0, {50, 500}, 0.0);
  gestures.PointerDown(1, {300, 500}, 0.0);
  guiRight = 0.0f;  // the panel slides away after the press
  gestures.PointerUp(0, {50, 500}, 0.1);
  guiRight = 100.0f;
  gestures.PointerMove(1, {50, 500}, 0.2);

  ASSERT_EQ(taps.size(), 1u);
  EXPECT_TRUE(taps[0].startedOverGui);
  EXPECT_TRUE(taps[0].IsOverGui());
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_FALSE(swipes[0].startedOverGui);
  EXPECT_TRUE(swipes[0].IsOverGui());
  // The list holds a copy of the finger made when the swipe was reported, at x = 50. The copy
  // still has to answer for x = 400, so the query cannot rest on the copied position.
  gestures.PointerMove(1, {400, 500}, 0.3);
  EXPECT_FALSE(swipes[0].IsOverGui()) << "asked later, it answers for where the finger is now";
  guiRight = 1000.0f;
  EXPECT_TRUE(taps[0].IsOverGui()) << "a lifted finger stays where it left the screen";
}

TEST_F(GestureRecognizerTest, SceneDefaultHitTestsTheOnScreenControls) {
  auto& button = scene->CreateObject("Pause");
  button.AddComponent<engine::Button>();
  auto& layout = button.AddComponent<engine::RectLayout>();
  layout.width = 200;
  layout.height = 100;
  // This test uses the scene's own recognizer and leaves the fixture's unset, so the tap helper
  // cannot be used here.
  Gestures& gestures = scene->services().gestures();
  Listen(gestures);

  // The button is 200 by 100, so (50, 50) lies on it and (500, 500) does not.
  gestures.PointerDown(0, {50, 50}, 0.0);
  gestures.PointerUp(0, {50, 50}, 0.1);
  gestures.PointerDown(0, {500, 500}, 1.0);
  gestures.PointerUp(0, {500, 500}, 1.1);

  ASSERT_EQ(taps.size(), 2u);
  EXPECT_TRUE(taps[0].startedOverGui);
  EXPECT_FALSE(taps[1].startedOverGui);
}

TEST_F(GestureRecognizerTest, NonsenseInputIsIgnoredWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(GestureRecognizer&)> feed;
    int taps;  // from what came before and after the nonsense
  };
  const Case cases[] = {
      {"move of a pointer never down",
       [](auto& g) {
         g.PointerMove(7, {1, 1}, 1.0);
       },
       0},
      {"release of a pointer never down",
       [](auto& g) {
         g.PointerUp(7, {1, 1}, 1.0);
       },
       0},
      {"press at no position",
       [=](auto& g) {
         g.PointerDown(0, {nan, 5}, 1.0);
       },
       0},
      {"press at no time",
       [](auto& g) {
         g.PointerDown(0, {5, 5}, std::numeric_limits<double>::infinity());
       },
       0},
      {"move to no position mid-tap",
       [=](auto& g) {
         g.PointerDown(0, {5, 5}, 1.0);
         // Only the bad move is dropped. The finger stays down where it was and its release still
         // makes a tap.
         g.PointerMove(0, {nan, nan}, 1.05);
         g.PointerUp(0, {5, 5}, 1.1);
       },
       1},
      {"time going backwards",
       [](auto& g) {
         g.PointerDown(0, {5, 5}, 1.0);
         // This release is timed before the press and is ignored, so the finger stays down for the
         // proper one. If it counted, its 495 pixels would make a swipe.
         g.PointerUp(0, {500, 5}, 0.5);
         g.PointerUp(0, {5, 5}, 1.1);
       },
       1},
      {"pressed again without a release",
       [](auto& g) {
         g.PointerDown(0, {5, 5}, 1.0);
         // The second press starts the finger afresh at x = 400. Measured from the first press,
         // the release would be 395 pixels away and 0.6 s late, which is no tap.
         g.PointerDown(0, {400, 5}, 1.5);
         g.PointerUp(0, {400, 5}, 1.6);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps.clear();
    swipes.clear();
    engine::Log::Clear();
    GestureRecognizer& gestures = Make();
    c.feed(gestures);

    EXPECT_TRUE(Warned("Gestures:"));
    EXPECT_EQ(taps.size(), static_cast<size_t>(c.taps));
    EXPECT_THAT(swipes, IsEmpty());
    // Whatever was fed in, no finger may be left behind as still down.
    EXPECT_EQ(gestures.activePointers(), 0);
  }
}

TEST_F(GestureRecognizerTest, PointersAreTrackedIndependently) {
  GestureRecognizer& gestures = Make();
  gestures.PointerDown(0, {100, 1500}, 0.0);
  gestures.PointerDown(1, {900, 1500}, 0.05);
  // The second finger goes 100 pixels up and swipes while the first is still held. The first moves
  // only 2 pixels in 0.2 s and stays a tap, so neither distance nor state may leak between them.
  gestures.PointerMove(1, {900, 1400}, 0.1);
  EXPECT_EQ(gestures.activePointers(), 2);
  gestures.PointerUp(0, {102, 1500}, 0.2);
  gestures.PointerUp(1, {900, 1400}, 0.25);

  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0].index, 1);
  EXPECT_THAT(swipes[0], SwipeBy((Vector2{0, 100})));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].index, 0);
  EXPECT_EQ(gestures.activePointers(), 0);
}

}  // namespace
