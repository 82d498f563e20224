/*
 * Drives the figure's two touch handlers with made-up fingers and checks which gestures become
 * commands. The shared fixture starts the run, swaps in counting commands and adds swipe callbacks
 * to both handlers, so that what a handler reports can be told from what it orders. Gestures
 * arrive through the service's events, which reach the handlers listening at that moment, or by a
 * direct call to one handler. On the way they meet filters for angle, tap count, on-screen
 * controls and selection, while death blocks the commands but not the swipe callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/GestureRecognizer.hpp"
#include "engine/services/GestureSelectable.hpp"
#include "game/player/PlayerFixture.hpp"

namespace player_test {
namespace {

using ClampType = game::PlayerInputHandle::ClampType;

engine::Finger Swipe(engine::Vector2 delta) {
  engine::Finger finger;
  finger.swipeScreenDelta = delta;
  return finger;
}

engine::Finger Tap(int tapCount) {
  engine::Finger finger;
  finger.tapCount = tapCount;
  return finger;
}

// The figure with its two touch handlers (90: swipe right, 270: swipe left) and counted commands.
class PlayerInputHandleTest : public PlayerSceneTest {
 protected:
  void StartInput() {
    AddLane(kBottom, {2, 2});
    Start();
    const auto counted = CountCommands();
    up = counted[0];
    down = counted[1];
    space = counted[2];
    // Both handlers feed the same counters, so a swipe accepted by both would show up as 2.
    for (auto* handler : {swipeRight, swipeLeft}) {
      handler->OnSwipe.Add(
          engine::Callback<const engine::Finger&>::Lambda([this](const engine::Finger&) { ++swipes; }));
      handler->OnSwipeDelta.Add(
          engine::Callback<engine::Vector2>::Lambda([this](engine::Vector2 v) { deltas.push_back(v); }));
    }
  }
  void SwipeAll(engine::Vector2 delta) { scene->services().gestures().onSwipe.Invoke(Swipe(delta)); }
  void TapAll(const engine::Finger& finger) { scene->services().gestures().onTap.Invoke(finger); }

  CountingCommand* up = nullptr;
  CountingCommand* down = nullptr;
  CountingCommand* space = nullptr;
  int swipes = 0;
  std::vector<engine::Vector2> deltas;
};

TEST_F(PlayerInputHandleTest, TheFirstFrameTakesTheFiguresCommandsFromTwoLevelsUp) {
  // Added before Start, because the first frame is when a handler looks for a selectable on its
  // own object. The right handler has none and must end up with null.
  auto& selectable = swipeLeft->gameObject().AddComponent<engine::GestureSelectable>();
  AddLane(kBottom, {2});
  Start();
  for (auto* handler : {swipeRight, swipeLeft}) {
    EXPECT_EQ(handler->buttonUp.Get(), figure->GetComponent<game::MoveUp>());
    EXPECT_EQ(handler->buttonDown.Get(), figure->GetComponent<game::MoveDown>());
    EXPECT_EQ(handler->buttonSpace.Get(), figure->GetComponent<game::ChangeRole>());
    EXPECT_EQ(handler->playerController.Get(), controller);
  }
  EXPECT_EQ(swipeLeft->RequiredSelectable.Get(), &selectable);
  EXPECT_EQ(swipeRight->RequiredSelectable.Get(), nullptr);
}

// The touch input comes on with the press of the tutorial's start, inside the frame's input: a
// second finger's swipe or tap later in that frame meets handlers whose first frame has not run.
TEST_F(PlayerInputHandleTest, AGestureBeforeTheHandlersFirstFrameMovesNothing) {
  AddLane(kBottom, {2, 2});
  StandOn(kBottom, 0);
  scene->Awaken();
  const engine::Vector3 before = figure->transform().position();
  // The scene is awake but no frame has run, so the handlers have not yet fetched their commands
  // when these gestures arrive.
  SwipeAll({100.0f, 0.0f});
  SwipeAll({-100.0f, 0.0f});
  TapAll(Tap(1));
  Frames(1);
  EXPECT_EQ(figure->transform().position().y, before.y);
  EXPECT_FALSE(controller->isDead);
}

struct SectorCase {
  const char* name;
  engine::Vector2 delta;
  int down;  // from the 90 handler
  int up;    // from the 270 handler
};

void PrintTo(const SectorCase& c, std::ostream* out) { *out << c.name; }

class SwipeSectorTest : public PlayerInputHandleTest, public ::testing::WithParamInterface<SectorCase> {};

// Angle 90 takes 45 < a <= 135 and 270 takes -135 < a <= -45, with a clockwise from screen-up.
TEST_P(SwipeSectorTest, EachHandlerAcceptsItsOwnSectorOfDirections) {
  StartInput();
  SwipeAll(GetParam().delta);
  EXPECT_EQ(down->executed, GetParam().down);
  EXPECT_EQ(up->executed, GetParam().up);
  EXPECT_EQ(space->executed, 0);
  EXPECT_EQ(swipes, GetParam().down + GetParam().up);  // a rejected swipe reaches no callback list
  EXPECT_EQ(deltas.size(), static_cast<size_t>(swipes));
}

// The diagonals test the borders, open at the lower end and closed at the upper. (50, 50) is 45
// degrees and misses the 90 handler, while (50, -50) is 135 and still counts; (-50, 50) is -45 and
// reaches the 270 handler, while (-50, -50) is -135 and does not.
INSTANTIATE_TEST_SUITE_P(
    Directions, SwipeSectorTest,
    ::testing::Values(SectorCase{"Right", {100.0f, 0.0f}, 1, 0}, SectorCase{"UpRight45", {50.0f, 50.0f}, 0, 0},
                      SectorCase{"DownRight135", {50.0f, -50.0f}, 1, 0}, SectorCase{"Left", {-100.0f, 0.0f}, 0, 1},
                      SectorCase{"UpLeft45", {-50.0f, 50.0f}, 0, 1}, SectorCase{"DownLeft135", {-50.0f, -50.0f}, 0, 0},
                      SectorCase{"Up", {0.0f, 100.0f}, 0, 0}, SectorCase{"Down", {0.0f, -100.0f}, 0, 0}),
    CaseName{});

struct ShapeCase {
  const char* name;
  ClampType clamp;
  engine::Vector2 delta;
  engine::Vector2 handedOn;  // before the multiplier of 2
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class SwipeShapeTest : public PlayerInputHandleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SwipeShapeTest, TheSwipeVectorIsShapedThenMultiplied) {
  // 320 dpi: two pixels per dp.
  scene->services().SetGestures(
      std::make_shared<engine::GestureRecognizer>(engine::GestureRecognizer::OverGui{}, 320.0f));
  StartInput();
  // The angle check is off because several of the vectors, such as (1, -4) or (0, 0), point
  // outside this handler's sector and would be rejected before any shaping.
  swipeRight->CheckAngle = false;
  swipeRight->Clamp = GetParam().clamp;
  swipeRight->Multiplier = 2.0f;
  EXPECT_TRUE(swipeRight->CheckSwipe(Swipe(GetParam().delta), GetParam().delta));
  // Has to be an ASSERT, since reading deltas[0] from an empty vector is undefined.
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_FLOAT_EQ(deltas[0].x, GetParam().handedOn.x * 2.0f);
  EXPECT_FLOAT_EQ(deltas[0].y, GetParam().handedOn.y * 2.0f);
}

// Normalize divides (3, 4) by its length 5, giving (0.6, 0.8), and the multiplier makes that (1.2,
// 1.6); a zero vector must stay zero. Direction4 keeps the sign of the longer axis, so (-5, 2)
// becomes (-1, 0), but a tie such as (3, 3) is handed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Clamps, SwipeShapeTest,
    ::testing::Values(ShapeCase{"None", ClampType::None, {3.0f, -7.0f}, {3.0f, -7.0f}},
                      ShapeCase{"Normalize", ClampType::Normalize, {3.0f, 4.0f}, {0.6f, 0.8f}},
                      ShapeCase{"NormalizeZero", ClampType::Normalize, {0.0f, 0.0f}, {0.0f, 0.0f}},
                      ShapeCase{"Direction4Diagonal", ClampType::Direction4, {3.0f, 3.0f}, {3.0f, 3.0f}},
                      ShapeCase{"Direction4Left", ClampType::Direction4, {-5.0f, 2.0f}, {-1.0f, 0.0f}},
                      ShapeCase{"Direction4Down", ClampType::Direction4, {1.0f, -4.0f}, {0.0f, -1.0f}},
                      ShapeCase{"ScaledDelta", ClampType::ScaledDelta, {3.0f, -1.0f}, {6.0f, -2.0f}}),
    CaseName{});

struct TapCase {
  int requiredCount;
  int requiredInterval;
  int tapCount;
  bool passes;
};

class TapFilterTest : public PlayerInputHandleTest, public ::testing::WithParamInterface<TapCase> {};

// Only the right-swipe handler turns taps into changes of role.
TEST_P(TapFilterTest, TapsPassTheCountAndIntervalFilters) {
  StartInput();
  // Both handlers get the same filter, so a passing tap would count twice if the left one gave the
  // command too.
  for (auto* handler : {swipeRight, swipeLeft}) {
    handler->RequiredTapCount = GetParam().requiredCount;
    handler->RequiredTapInterval = GetParam().requiredInterval;
  }
  TapAll(Tap(GetParam().tapCount));
  EXPECT_EQ(space->executed, GetParam().passes ? 1 : 0);
  EXPECT_EQ(up->executed + down->executed, 0);
}

// A filter set to 0 is off. A required count of 2 accepts exactly 2 taps and refuses 3; an
// interval of 2 accepts multiples, so 2 and 4 pass and 3 does not.
INSTANTIATE_TEST_SUITE_P(Counts, TapFilterTest,
                         ::testing::Values(TapCase{2, 0, 3, false}, TapCase{2, 0, 2, true}, TapCase{0, 2, 2, true},
                                           TapCase{0, 2, 4, true}, TapCase{0, 2, 3, false}, TapCase{0, 0, 7, true},
                                           TapCase{0, 0, 1, true}));

struct GuiCase {
  const char* name;
  bool ignoreIsOverGui;
  bool startedOverGui;
  bool isOverGui;
  bool passes;
};

void PrintTo(const GuiCase& c, std::ostream* out) { *out << c.name; }

class GuiFilterTest : public PlayerInputHandleTest, public ::testing::WithParamInterface<GuiCase> {};

// With the handler's other settings left alone, a gesture begun over a control is dropped, while
// one that is over a control now is dropped just when IgnoreIsOverGui is set.
TEST_P(GuiFilterTest, GesturesOverOnScreenControlsAreFiltered) {
  StartInput();
  swipeRight->IgnoreIsOverGui = GetParam().ignoreIsOverGui;
  engine::Finger finger = Swipe({100.0f, 0.0f});
  finger.startedOverGui = GetParam().startedOverGui;
  const bool overNow = GetParam().isOverGui;
  finger.isOverGuiQuery = [overNow] { return overNow; };
  // The swipe and the tap are both expected to count with no frame between them: the one-command
  // guard of the controller's buttons does not hold gestures back.
  swipeRight->FingerSwipe(finger);
  swipeRight->FingerTap(finger);
  EXPECT_EQ(down->executed, GetParam().passes ? 1 : 0);
  EXPECT_EQ(space->executed, GetParam().passes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, GuiFilterTest,
                         ::testing::Values(GuiCase{"Clear", false, false, false, true},
                                           GuiCase{"StartedOverAControl", false, true, false, false},
                                           GuiCase{"EndsOverAControl", false, false, true, true},
                                           GuiCase{"EndsOverAControlIgnored", true, false, true, false}),
                         CaseName{});

TEST_F(PlayerInputHandleTest, GesturesCountOnlyWhileTheRequiredSelectableIsSelected) {
  // Added before StartInput so that the handler's first frame picks it up; until it is selected,
  // swipes and taps are both refused.
  auto& selectable = swipeRight->gameObject().AddComponent<engine::GestureSelectable>();
  StartInput();
  swipeRight->FingerSwipe(Swipe({100.0f, 0.0f}));
  swipeRight->FingerTap(Tap(1));
  EXPECT_EQ(down->executed + space->executed, 0);

  selectable.isSelected = true;
  swipeRight->FingerSwipe(Swipe({100.0f, 0.0f}));
  swipeRight->FingerTap(Tap(1));
  EXPECT_EQ(down->executed, 1);
  EXPECT_EQ(space->executed, 1);
}

TEST_F(PlayerInputHandleTest, ADeadFiguresGesturesReachTheCallbacksButGiveNoCommand) {
  StartInput();
  controller->isDead = true;
  SwipeAll({100.0f, 0.0f});
  SwipeAll({-100.0f, 0.0f});
  TapAll(Tap(1));
  EXPECT_EQ(swipes, 2);
  EXPECT_EQ(deltas.size(), 2u);
  EXPECT_EQ(up->executed + down->executed + space->executed, 0);
}

TEST_F(PlayerInputHandleTest, AHandlerListensExactlyWhileEnabled) {
  StartInput();
  engine::Gestures& gestures = scene->services().gestures();
  EXPECT_EQ(gestures.onSwipe.Size(), 2u);
  EXPECT_EQ(gestures.onTap.Size(), 2u);

  // Each switch-on must be matched by one removal at switch-off. A subscription left behind would
  // raise the size above 2 and make the next swipe count more than once.
  swipeRight->SetEnabled(false);
  swipeRight->SetEnabled(true);
  swipeRight->SetEnabled(false);
  swipeRight->SetEnabled(true);
  EXPECT_EQ(gestures.onSwipe.Size(), 2u);
  SwipeAll({100.0f, 0.0f});
  EXPECT_EQ(down->executed, 1);

  // Switching off the parent object must unsubscribe both handlers, although neither was disabled
  // itself.
  input->SetActive(false);  // as at the end of a life
  EXPECT_TRUE(gestures.onSwipe.Empty());
  EXPECT_TRUE(gestures.onTap.Empty());
  SwipeAll({-100.0f, 0.0f});
  EXPECT_EQ(up->executed, 0);
}

}  // namespace
}  // namespace player_test
