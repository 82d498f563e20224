/*
 * Puts the figure's controller through its life in a built scene: taking commands, collecting
 * diamonds, dying at gaps and uneven squares, and coming back. Squares are laid before the scene
 * wakes, and the first frame then settles the figure on one of them, which becomes the last safe
 * square. Two fields carry the state from step to step: isDead, which shuts off commands and
 * arrival tests, and wallBeforeDie, which names the last safe square. After a death the order is
 * SetWallEqual to mend the track, SecondChangedOk to place the figure, and StartNewLife to give
 * control back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/player/PlayerFixture.hpp"

namespace player_test {
namespace {

using PlayerControllerTest = PlayerSceneTest;

// The first button raises isDelayUseButton and later ones are dropped while it is up, so here just
// Up is executed. The next frame lowers it, and Space then gets through.
TEST_F(PlayerControllerTest, ButtonsRunAtMostOneCommandPerFrame) {
  AddLane(kBottom, {2, 2});
  Start();
  auto [up, down, space] = CountCommands();

  controller->ButtonUp();
  controller->ButtonDown();
  controller->ButtonSpace();
  EXPECT_EQ(up->executed, 1);
  EXPECT_EQ(down->executed, 0);
  EXPECT_EQ(space->executed, 0);
  EXPECT_TRUE(controller->isDelayUseButton);

  Frames(1);
  EXPECT_FALSE(controller->isDelayUseButton);
  controller->ButtonSpace();
  EXPECT_EQ(space->executed, 1);
}

TEST_F(PlayerControllerTest, ButtonsOfADeadFigureDoNothingAndLeaveTheGuardClear) {
  AddLane(kBottom, {2, 2});
  Start();
  auto [up, down, space] = CountCommands();
  controller->isDead = true;

  controller->ButtonUp();
  controller->ButtonDown();
  controller->ButtonSpace();
  EXPECT_EQ(up->executed + down->executed + space->executed, 0);
  EXPECT_FALSE(controller->isDelayUseButton);
}

// The guard lasts a frame, not a whole move. The square starts at BottomY(2) = 2 * 0.61 - 6.18 =
// -4.96 and would come to rest lower if the second command were dropped.
TEST_F(PlayerControllerTest, AMoveUnderWayDoesNotHoldTheNextButtonBack) {
  AddLane(kBottom, {2, 2});
  Start();
  controller->ButtonDown();
  Frames(1);
  controller->ButtonUp();  // the first move is still going down; this one takes it back up
  Frames(20);
  EXPECT_FLOAT_EQ(Square(kBottom, 0).transform().position().y, BottomY(2));
}

class DiamondPickupTest : public PlayerSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DiamondPickupTest, ADiamondIsCollectedAliveOrDead) {
  AddLane(kBottom, {2, 2});
  Start();
  controller->isDead = GetParam();
  // Child 5 of a square is its diamond. Its position is noted before the pickup, because the burst
  // must appear at that spot.
  engine::GameObject& diamond = Square(kBottom, 0).transform().GetChild(5).gameObject();
  const engine::Vector3 at = diamond.transform().position();
  diamond.SetActive(true);
  Frames(1);

  EXPECT_FALSE(diamond.activeSelf());
  EXPECT_EQ(gameManager->diamonds, 1);
  EXPECT_EQ(gameManager->diamondsPlus, 1);
  EXPECT_TRUE(Playing(2));
  const auto& bursts = pool->poolDictionary.at("StarBurst");
  engine::GameObject* burst = bursts[bursts.size() - 1];  // the one handed out goes to the back
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(burst->transform().position(), at);
}

INSTANTIATE_TEST_SUITE_P(AliveAndDead, DiamondPickupTest, ::testing::Bool());

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

class DiamondCountAtTheTopTest : public PlayerSceneTest, public ::testing::WithParamInterface<int32_t> {};

// The parameter is the count before the pickup. From kLargest - 1 one diamond reaches the limit
// exactly; from kLargest the count must stay put, as a signed addition past it would be undefined
// behaviour.
TEST_P(DiamondCountAtTheTopTest, StopsAtTheLargestNumber) {
  scene->settings().SetInt("Diamond", GetParam());
  AddLane(kBottom, {2, 2});
  Start();
  gameManager->diamondsPlus = GetParam();
  Square(kBottom, 0).transform().GetChild(5).gameObject().SetActive(true);
  Frames(1);
  gameManager->SetDiamond();

  EXPECT_EQ(gameManager->diamonds, kLargest);
  EXPECT_EQ(gameManager->diamondsPlus, kLargest);
  EXPECT_EQ(ReopenSettings()->GetInt("Diamond"), kLargest);
}

INSTANTIATE_TEST_SUITE_P(StoredNearTheTop, DiamondCountAtTheTopTest, ::testing::Values(kLargest - 1, kLargest));

TEST_F(PlayerControllerTest, TouchingASquareCollectsNothing) {
  AddLane(kBottom, {2, 2});
  Start();
  const engine::Vector3 feet = figure->transform().localPosition;
  figure->transform().SetLocalPosition({feet.x, feet.y - 0.3f, feet.z});  // the pickup box sinks into the square
  Frames(1);
  EXPECT_TRUE(Square(kBottom, 0).activeSelf());
  EXPECT_EQ(gameManager->diamonds, 0);
  EXPECT_FALSE(Playing(2));
}

struct EndOfLifeCase {
  const char* name;
  bool secondChanceUsed;
  engine::LocalRewardedAds::Mode ads;
  bool offered;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing case is printed as raw bytes.
void PrintTo(const EndOfLifeCase& c, std::ostream* out) { *out << c.name; }

class EndOfLifeTest : public PlayerSceneTest, public ::testing::WithParamInterface<EndOfLifeCase> {};

TEST_P(EndOfLifeTest, EndsTheLifeAndOffersTheSecondChanceOnlyOncePerRunWithAnAdvertisementReady) {
  AddLane(kBottom, {2, 2});
  Start();
  UseAds(GetParam().ads);
  controller->isSecondChance = GetParam().secondChanceUsed;
  for (auto* emoji : emojiCool) emoji->SetActive(true);

  controller->EndOfLife(game::DeathCause::Gap);

  EXPECT_TRUE(controller->isDead);
  EXPECT_FALSE(input->activeSelf());
  EXPECT_TRUE(Played(*uiAnimator, "Trash", 2));
  EXPECT_FALSE(tutorial->activeSelf());
  for (auto* emoji : emojiCool) EXPECT_FALSE(emoji->activeSelf());
  EXPECT_TRUE(emojiDie[0]->activeSelf());  // score 0
  EXPECT_TRUE(Played(*figureAnimator, "Die", 0));
  EXPECT_TRUE(Playing(5));
  EXPECT_TRUE(Playing(9));
  // Exactly one of the two follows a death: the offer panel opens, or PlayerDead is scheduled.
  EXPECT_EQ(secondChangePanel->activeSelf(), GetParam().offered);
  EXPECT_EQ(uiFinish->IsInvoking("PlayerDead"), !GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Choices, EndOfLifeTest,
                         ::testing::Values(EndOfLifeCase{"FirstDeathWithAnAdvertisement", false,
                                                         engine::LocalRewardedAds::Mode::AlwaysComplete, true},
                                           EndOfLifeCase{"SecondDeathWithAnAdvertisement", true,
                                                         engine::LocalRewardedAds::Mode::AlwaysComplete, false},
                                           EndOfLifeCase{"FirstDeathWithoutAnAdvertisement", false,
                                                         engine::LocalRewardedAds::Mode::NeverReady, false}),
                         CaseName{});

// Asserting after each frame makes a failure name the place where a slit was taken for a gap. The
// run must pass ColumnX(2) = 2 * 2.269 - 6.63 = -2.092, with column 2 then the last safe square.
TEST_F(PlayerControllerTest, RunningFromSquareToSquareOverTheSlitsBetweenThemIsSafe) {
  AddLane(kBottom, {2, 2, 2, 2});
  Start();
  gameManager->isPlay = true;
  motor->speed = 5.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_FALSE(controller->isDead) << "frame " << frame << " at x " << FigurePosition().x;
  }
  EXPECT_GT(FigurePosition().x, ColumnX(2));
  EXPECT_EQ(controller->wallBeforeDie.Get(), &Square(kBottom, 2));
}

struct GapCase {
  const char* name;
  float dx;              // the figure's x relative to the gap square's
  bool squareBehindGap;  // the column before the gap is still there
  bool dies;
  int wallBeforeDie;  // column named afterwards
};

void PrintTo(const GapCase& c, std::ostream* out) { *out << c.name; }

class GapTest : public PlayerSceneTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapTest, OverAGapTheFarRayDecidesAndTheRearRayNamesTheSquareLeft) {
  AddLane(kBottom, {2, 2, 2, 2, 2});
  Start();  // arrives on column 0
  Square(kBottom, 3).SetActive(false);
  Square(kBottom, 2).SetActive(GetParam().squareBehindGap);
  // Column 3 is centred at 0.177, so dx 0.3 gives x 0.477 and dx -0.6 gives -0.423. The feet stay
  // level with a level-2 face, at -4.96 + 2.555 = -2.405.
  PlaceFigure(kBottom, ColumnX(3) + GetParam().dx, BottomY(2) + kFace);
  Frames(1);

  EXPECT_EQ(controller->isDead, GetParam().dies);
  EXPECT_EQ(controller->wallBeforeDie.Get(), &Square(kBottom, GetParam().wallBeforeDie));
}

// At dx 0.3 the far ray finds ground, so the figure lives and column 0, named at Start, stays the
// last safe square. At -0.6 it finds none and the figure dies: the rear ray names column 2 if that
// is still there, and otherwise column 0 remains.
INSTANTIATE_TEST_SUITE_P(Cases, GapTest,
                         ::testing::Values(GapCase{"GroundUnderTheFarRay", 0.3f, true, false, 0},
                                           GapCase{"NoGroundAhead", -0.6f, true, true, 2},
                                           GapCase{"NothingBehindEither", -0.6f, false, true, 0}),
                         CaseName{});

// A switched-off square keeps its height and still sets the level for the next one. Column 2 is at
// -4.96 and column 3 at -5.57, so arriving on column 3 is fatal although the gap was survived.
TEST_F(PlayerControllerTest, AGapCrossedAliveLeavesTheNextSquareToMatchTheGapSquare) {
  AddLane(kBottom, {2, 2, 2, 1, 2});
  Start();
  Square(kBottom, 2).SetActive(false);
  PlaceFigure(kBottom, ColumnX(2) + 0.3f, BottomY(2) + kFace);
  Frames(1);
  ASSERT_FALSE(controller->isDead);
  StandOn(kBottom, 3, -1.0f);  // level 1 after a level-2 gap square
  Frames(1);
  EXPECT_TRUE(controller->isDead);
}

struct ArrivalCase {
  const char* name;
  float behindDx;  // the square behind, relative to one column back
  float dy;        // the arrived square's height over it
  bool dies;
};

void PrintTo(const ArrivalCase& c, std::ostream* out) { *out << c.name; }

class ArrivalTest : public PlayerSceneTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, TheSquareOneColumnBackMustBeLevel) {
  const float behindY = BottomY(2);
  auto& behind = AddSquareAt(kBottom, ColumnX(0) + GetParam().behindDx, behindY);
  auto& arrived = AddSquareAt(kBottom, ColumnX(1), behindY + GetParam().dy);
  AddSquareAt(kBottom, ColumnX(0) - 0.5f, behindY - 1.22f);  // off the column: plays no part
  Start(0);
  const engine::GameObject* safeBefore = controller->wallBeforeDie.Get();

  controller->TestSameWall(kBottom, arrived);

  EXPECT_EQ(controller->isDead, GetParam().dies);
  // A failed arrival points currentWall at the square behind and keeps the last safe square; a
  // good one makes the arrived square the last safe one.
  if (GetParam().dies) {
    EXPECT_EQ(controller->currentWall.Get(), &behind.transform());
    EXPECT_EQ(controller->wallBeforeDie.Get(), safeBefore);
  } else {
    EXPECT_EQ(controller->wallBeforeDie.Get(), &arrived);
  }
}

// A step of 0.61 fails in both directions, while 0.1 passes. The square behind is looked up by x
// with a tolerance as well: 0.09 off the column it is still found, but at 0.11 there is nothing to
// compare with, so even a 0.61 step passes.
INSTANTIATE_TEST_SUITE_P(Cases, ArrivalTest,
                         ::testing::Values(ArrivalCase{"OneStepHigher", 0.0f, 0.61f, true},
                                           ArrivalCase{"OneStepLower", 0.0f, -0.61f, true},
                                           ArrivalCase{"WithinToleranceAbove", 0.0f, 0.1f, false},
                                           ArrivalCase{"WithinToleranceBelow", 0.0f, -0.1f, false},
                                           ArrivalCase{"BehindFoundByXWithinTolerance", 0.09f, 0.61f, true},
                                           ArrivalCase{"NothingAtTheColumnBehind", 0.11f, 0.61f, false}),
                         CaseName{});

// Column 1 is off, yet its level 2 is compared with level 1 of column 2. If the lookup skipped
// inactive squares, nothing would be compared and the figure would live.
TEST_F(PlayerControllerTest, ADeactivatedSquareBehindStillCounts) {
  AddLane(kBottom, {2, 2, 1});
  Start();
  Square(kBottom, 1).SetActive(false);
  controller->TestSameWall(kBottom, Square(kBottom, 2));
  EXPECT_TRUE(controller->isDead);
}

TEST_F(PlayerControllerTest, TheArrivalTestOfADeadFigureDoesNothing) {
  AddLane(kBottom, {2, 1});
  Start();
  controller->isDead = true;
  controller->TestSameWall(kBottom, Square(kBottom, 1));
  EXPECT_EQ(controller->wallBeforeDie.Get(), &Square(kBottom, 0));
  EXPECT_FALSE(Played(*figureAnimator, "Die", 0));
}

// The arrival on column 1 is judged in Start's frame. Column 0 then moves from -4.96 to BottomY(4)
// = -3.74, which a second comparison would fail, so surviving shows there is none.
TEST_F(PlayerControllerTest, EachSquareIsJudgedOnceOnArrival) {
  AddLane(kBottom, {2, 2});
  Start(1);
  engine::Transform& square = Square(kBottom, 0).transform();
  square.SetLocalPosition({square.localPosition.x, BottomY(4), 0.0f});  // off level, but already judged
  Frames(3);
  EXPECT_FALSE(controller->isDead);
}

TEST_F(PlayerControllerTest, RepairAfterAHeightFailureLevelsTheSquareUnderTheFigure) {
  AddLane(kBottom, {2, 1, 2});
  Start();
  StandOn(kBottom, 1, -1.0f);
  Frames(1);
  ASSERT_TRUE(controller->isDead);

  controller->SetWallEqual();
  EXPECT_FLOAT_EQ(Square(kBottom, 1).transform().position().y, BottomY(2));
  EXPECT_FLOAT_EQ(Square(kBottom, 1).transform().position().x, ColumnX(1));
  EXPECT_FLOAT_EQ(Square(kBottom, 0).transform().position().y, BottomY(2));
}

// The mended square takes the height of the last safe one, not its own: column 3 was laid at
// TopY(1) = 5.57 and must end at TopY(3) = 6.18 - 1.83 = 4.35.
TEST_F(PlayerControllerTest, RepairAfterAFallOnTheTopLaneFillsTheGapAfterTheLastSafeSquare) {
  AddLane(kBottom, {2, 2, 2, 2, 2});
  AddLane(kTop, {2, 2, 3, 1, 2});
  Start();
  Square(kTop, 3).SetActive(false);
  Square(kBottom, 3).SetActive(false);  // must stay as it is
  PlaceFigure(kTop, ColumnX(3) - 0.6f, TopY(3) - kFace);
  Frames(1);
  ASSERT_TRUE(controller->isDead);
  ASSERT_EQ(controller->wallBeforeDie.Get(), &Square(kTop, 2));

  controller->SetWallEqual();
  EXPECT_TRUE(Square(kTop, 3).activeSelf());
  EXPECT_FLOAT_EQ(Square(kTop, 3).transform().position().y, TopY(3));
  EXPECT_FLOAT_EQ(Square(kTop, 3).transform().position().x, ColumnX(3));
  EXPECT_FALSE(Square(kBottom, 3).activeSelf());
}

class GapRepairLaneTest : public PlayerSceneTest, public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(GapRepairLaneTest, TheFiguresHeightPicksTheLaneWithYZeroOnTop) {
  AddLane(kBottom, {2, 2, 2, 2});
  AddLane(kTop, {2, 2, 2, 2});
  Start();
  Square(kBottom, 3).SetActive(false);
  Square(kTop, 3).SetActive(false);
  controller->isDead = true;
  PlaceFigure(kTop, ColumnX(3), GetParam().first);  // flipped: its rays look up into the top lane's gap
  // The last safe square is in the top lane for both parameters, so a repair that took its lane
  // from there would fail the bottom case.
  controller->wallBeforeDie = &Square(kTop, 2);

  controller->SetWallEqual();
  EXPECT_EQ(Square(GetParam().second, 3).activeSelf(), true);
  EXPECT_EQ(Square(1 - GetParam().second, 3).activeSelf(), false);
}

// The border belongs to the top lane: 0 counts as top, -0.01 already as bottom.
INSTANTIATE_TEST_SUITE_P(Heights, GapRepairLaneTest,
                         ::testing::Values(std::pair{0.0f, kTop}, std::pair{-0.01f, kBottom}));

// The parameter is the column wallBeforeDie names before the fall: -1 for none, 4 for a square
// ahead.
class NoSafeSquareTest : public PlayerSceneTest, public ::testing::WithParamInterface<int> {};

// A fall before the first safe arrival of a run: no square of this run to go back to (none at
// all, or one of an earlier run that now lies ahead).
TEST_P(NoSafeSquareTest, TheSecondChanceClosesTheGapAtTheFiguresColumnAndKeepsItsPlace) {
  AddLane(kBottom, {2, 2, 3, 1, 2});
  Start();
  // With column 2 off as well, the rear ray finds nothing, so the fall cannot replace the
  // wallBeforeDie set by hand below.
  Square(kBottom, 2).SetActive(false);
  Square(kBottom, 3).SetActive(false);
  controller->wallBeforeDie = GetParam() < 0 ? nullptr : &Square(kBottom, GetParam());
  const engine::Vector3 died{ColumnX(3) - 0.6f, BottomY(2) + kFace, 0.0f};
  PlaceFigure(kBottom, died.x, died.y);
  Frames(1);
  ASSERT_TRUE(controller->isDead);

  controller->SetWallEqual();
  // Column 3 was laid at level 1 but takes level 3 from column 2, BottomY(3) = -4.35, although
  // that square is itself off and stays so.
  EXPECT_TRUE(Square(kBottom, 3).activeSelf());
  EXPECT_FLOAT_EQ(Square(kBottom, 3).transform().position().y, BottomY(3));  // the square behind it
  EXPECT_FALSE(Square(kBottom, 2).activeSelf());

  controller->SecondChangedOk();
  EXPECT_EQ(FigurePosition(), died);
}

INSTANTIATE_TEST_SUITE_P(LastSafeSquare, NoSafeSquareTest, ::testing::Values(-1, 4));

// Follows the whole path in order: the fall opens the offer, accepting it mends the gap at once,
// the end of the advertisement places the figure and shows the countdown, and StartNewLife hands
// control back.
TEST_F(PlayerControllerTest, SecondChanceFromTheOfferToTheNewLife) {
  UseAds(engine::LocalRewardedAds::Mode::AlwaysComplete);
  // Squares at x 7.731, 10 and 14.538 with a gap at 12.269; the figure's feet at y -2.4.
  const float squareY = -2.4f - kFace;
  AddSquareAt(kBottom, 10.0f - kXDelta, squareY);
  auto& safe = AddSquareAt(kBottom, 10.0f, squareY);
  auto& gap = AddSquareAt(kBottom, 10.0f + kXDelta, squareY - kYDelta);
  AddSquareAt(kBottom, 10.0f + 2.0f * kXDelta, squareY);
  gap.SetActive(false);
  PlaceFigure(kBottom, 10.0f - kXDelta, -2.4f);
  scene->Awaken();
  Frames(1);
  // At 12.269 - 0.6 = 11.669 the far ray has no ground, while the rear ray still reaches the safe
  // square.
  PlaceFigure(kBottom, 10.0f + kXDelta - 0.6f, -2.4f);
  body->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  Frames(1);
  ASSERT_TRUE(controller->isDead);
  ASSERT_EQ(controller->wallBeforeDie.Get(), &safe);
  ASSERT_TRUE(secondChangePanel->activeSelf());

  controller->ShowAdsRewardLife();
  uiFinish->DeActiveSecondChange();  // as the accept control does
  EXPECT_TRUE(Played(*uiAnimator, "Trash", 0));
  EXPECT_FALSE(Playing(9));
  EXPECT_TRUE(Playing(5));
  EXPECT_FALSE(uiFinish->IsInvoking("PlayerDead"));
  EXPECT_TRUE(gap.activeSelf());
  EXPECT_FLOAT_EQ(gap.transform().position().y, squareY);

  ASSERT_FALSE(threeToOne->activeSelf());
  Frames(301);  // the advertisement runs to its end
  EXPECT_TRUE(threeToOne->activeSelf());
  const engine::Vector3 placed = FigurePosition();
  // The figure returns to the last safe square, 10 - 9.8655 = 0.1345 left of its centre, with its
  // feet on the face at -4.955 + 2.555 = -2.4.
  EXPECT_FLOAT_EQ(placed.x, 9.8655f);
  EXPECT_FLOAT_EQ(placed.y, -2.4f);
  EXPECT_EQ(placed.z, 0.0f);
  EXPECT_EQ(figure->transform().localEulerAngles, (engine::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(body->transform().localEulerAngles, (engine::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Played(*figureAnimator, "PlayerAppear", 0));
  EXPECT_TRUE(Played(*uiAnimator, "321", 3));
  EXPECT_TRUE(IsSelected(safe));
  EXPECT_FALSE(IsSelected(gap));

  // The countdown: the figure stays where it was put and ignores commands.
  gameManager->isPlay = true;
  Frames(30);
  // Both routes are tried, the button and the touch event; an accepted command would move the safe
  // square away from squareY.
  controller->ButtonUp();
  engine::Finger leftSwipe;
  leftSwipe.swipeScreenDelta = {-100.0f, 0.0f};
  scene->services().gestures().onSwipe.Invoke(leftSwipe);
  Frames(10);
  EXPECT_EQ(FigurePosition(), placed);
  EXPECT_FLOAT_EQ(safe.transform().position().y, squareY);

  controller->StartNewLife();
  EXPECT_FALSE(threeToOne->activeSelf());
  EXPECT_FALSE(controller->isDead);
  EXPECT_TRUE(input->activeSelf());
  // The chance is now spent, so a further death brings no offer even with an advertisement ready.
  EXPECT_TRUE(controller->isSecondChance);
  Frames(1);
  EXPECT_GT(FigurePosition().x, placed.x);
  EXPECT_FALSE(controller->isDead);
  controller->ButtonUp();
  EXPECT_TRUE(controller->isDelayUseButton);
}

class SecondLifeLaneTest : public PlayerSceneTest, public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(SecondLifeLaneTest, TheFigureIsTurnedToTheLaneItsHeightIsIn) {
  AddLane(kBottom, {2, 2});
  Start();
  controller->isDead = true;
  figure->transform().SetPosition({ColumnX(1), GetParam().first, 0.0f});
  // A turn of 90 degrees fits neither lane, so SecondChangedOk itself has to set the 0 or the 180.
  figure->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  controller->SecondChangedOk();
  EXPECT_EQ(figure->transform().localEulerAngles, (engine::Vector3{GetParam().second, 0.0f, 0.0f}));
}

// Height 0 counts as the top lane, as it does in the gap repair, so both agree at the border.
INSTANTIATE_TEST_SUITE_P(Heights, SecondLifeLaneTest,
                         ::testing::Values(std::pair{-2.4f, 0.0f}, std::pair{0.0f, 180.0f}, std::pair{2.4f, 180.0f}));

}  // namespace
}  // namespace player_test
