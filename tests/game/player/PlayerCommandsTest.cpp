/*
 * Checks the three player commands: MoveUp and MoveDown shift the square under the figure by one
 * level and carry the figure along, and ChangeRole jumps to the facing square of the other lane.
 * Directions are in world y for both lanes, so on the flipped figure up still means +y. A height
 * move runs as a coroutine over several frames, while a jump places the figure at once; many cases
 * here are about one starting while the other is under way. Tests either call Execute directly or
 * use GiveInNextFrame, which uses up one frame itself.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerFixture.hpp"

namespace player_test {
namespace {

struct MoveCase {
  const char* name;
  int lane;
  float squareY;
  int direction;  // +1 up, -1 down, in world y
  bool accepted;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveTest : public PlayerSceneTest, public ::testing::WithParamInterface<MoveCase> {};

// The square under the figure and the figure on it move one height step together, within the
// lane's limits; on the flipped figure "up" is still world +y.
TEST_P(MoveTest, MovesTheSquareAndTheFigureOneStepWithinTheLaneLimits) {
  const MoveCase& c = GetParam();
  AddSquareAt(c.lane, ColumnX(0), c.squareY);
  Start(0, c.lane);
  const engine::Vector3 figureBefore = FigurePosition();
  // MoveUp and MoveDown are different types, so one branch is cast to the shared interface; the
  // conditional then converts the other branch to it as well.
  game::IPlayerCommand& command = c.direction > 0
                                      ? static_cast<game::IPlayerCommand&>(*figure->GetComponent<game::MoveUp>())
                                      : *figure->GetComponent<game::MoveDown>();
  command.Execute(*controller);
  // An accepted move starts sound 3 at once, so acceptance is visible before any frame has run.
  EXPECT_EQ(Playing(3), c.accepted);
  // Ten frames cover a whole move, so a refused move and a finished one are both judged at rest.
  Frames(10);

  // A refused move must leave both heights as they were, so the expected step is then zero.
  const float step = c.accepted ? static_cast<float>(c.direction) * kYDelta : 0.0f;
  EXPECT_FLOAT_EQ(Square(c.lane, 0).transform().position().y, c.squareY + step);
  EXPECT_FLOAT_EQ(FigurePosition().y, figureBefore.y + step);
  EXPECT_FLOAT_EQ(FigurePosition().x, figureBefore.x);
  EXPECT_FALSE(controller->isDead);
}

// Levels are 0.61 apart. The bottom lane runs from -6.18 at level 0 to -3.74 at level 4, and a
// step past either end is refused. The top lane counts downwards from 6.18 to 3.74, but its
// squares may also go one step above level 0, to 6.79; only the step after that is refused.
INSTANTIATE_TEST_SUITE_P(Limits, MoveTest,
                         ::testing::Values(MoveCase{"BottomLevel4Up", kBottom, -3.74f, 1, false},
                                           MoveCase{"BottomLevel3Up", kBottom, -4.35f, 1, true},
                                           MoveCase{"BottomLevel0Down", kBottom, -6.18f, -1, false},
                                           MoveCase{"BottomLevel1Down", kBottom, -5.57f, -1, true},
                                           MoveCase{"TopLevel0Up", kTop, 6.18f, 1, true},
                                           MoveCase{"TopOneAboveLevel0Up", kTop, 6.79f, 1, false},
                                           MoveCase{"TopLevel4Down", kTop, 3.74f, -1, false},
                                           MoveCase{"TopLevel3Down", kTop, 4.35f, -1, true}),
                         CaseName{});

using PlayerCommandsTest = PlayerSceneTest;

// The figure must carry both move components, as the result is dereferenced without a test.
game::IPlayerCommand& MoveCommand(engine::GameObject& figure, int direction) {
  if (direction > 0) return *figure.GetComponent<game::MoveUp>();
  return *figure.GetComponent<game::MoveDown>();
}

struct QuickMovesCase {
  const char* name;
  int lane;
  int level;
  int first;  // +1 up, -1 down, in world y
  int second;
  float squareY;
};

void PrintTo(const QuickMovesCase& c, std::ostream* out) { *out << c.name; }

class QuickMovesTest : public PlayerSceneTest, public ::testing::WithParamInterface<QuickMovesCase> {};

// A second swipe 3 frames into a move goes one level on from where the first was going, so the
// square never rests between levels; a level past the lane's limit is refused.
TEST_P(QuickMovesTest, ASecondMoveGoesOneLevelOnFromTheFirstsTarget) {
  const QuickMovesCase& c = GetParam();
  AddSquare(c.lane, 0, c.level);
  Start(0, c.lane);
  GiveInNextFrame(MoveCommand(*figure, c.first));
  // With the frame used by the first command these make three, so the second command meets a move
  // that has not yet landed.
  Frames(2);
  GiveInNextFrame(MoveCommand(*figure, c.second));
  Frames(30);

  const float squareY = Square(c.lane, 0).transform().position().y;
  EXPECT_NEAR(squareY, c.squareY, 1e-5f);
  // The figure stands above a bottom square and hangs below a top one, so the face offset changes
  // sign with the lane.
  EXPECT_NEAR(FigurePosition().y, c.lane == kBottom ? squareY + kFace : squareY - kFace, 1e-5f);
  // No routine may be left over, which shows that the first move gave way to the second and did
  // not go on beside it.
  EXPECT_EQ(scene->routines().Count(), 0u);
}

// DownDown goes from level 2 to 1 to 0. From level 1 the second step would go below 0, so it is
// refused and the square stops at 0. In the top lane up lowers the level number: level 1 goes to 0
// and then one step above it, and down from level 1 ends on 3.
INSTANTIATE_TEST_SUITE_P(Levels, QuickMovesTest,
                         ::testing::Values(QuickMovesCase{"DownDown", kBottom, 2, -1, -1, BottomY(0)},
                                           QuickMovesCase{"DownDownStoppedByTheLimit", kBottom, 1, -1, -1, BottomY(0)},
                                           QuickMovesCase{"UpUpStoppedByTheLimit", kBottom, 3, 1, 1, BottomY(4)},
                                           QuickMovesCase{"UpDown", kBottom, 2, 1, -1, BottomY(2)},
                                           QuickMovesCase{"UpUpFlipped", kTop, 1, 1, 1, TopY(0) + kYDelta},
                                           QuickMovesCase{"UpUpFlippedStoppedByTheLimit", kTop, 0, 1, 1,
                                                          TopY(0) + kYDelta},
                                           QuickMovesCase{"DownDownFlipped", kTop, 1, -1, -1, TopY(3)}),
                         CaseName{});

class MoveAtSpeedTest : public PlayerSceneTest, public ::testing::WithParamInterface<float> {};

// However fast the figure runs, it rides its square through a move and the move is over within
// 10 frames.
TEST_P(MoveAtSpeedTest, TheFigureKeepsToItsSquaresFaceAndTheMoveEndsWithinTenFrames) {
  AddLane(kBottom, {2});
  Start();
  StandOn(kBottom, 0, -1.0f);
  gameManager->isPlay = true;
  motor->speed = GetParam();
  GiveInNextFrame(*figure->GetComponent<game::MoveUp>());
  // The loop starts at 2 because giving the command has already run frame 1.
  for (int frame = 2; frame <= 10; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    // The height is compared on each frame of the move, not just at its end. The tolerance of 0.05
    // is far less than one level of 0.61, so a figure left behind by its square would fail.
    EXPECT_NEAR(FigurePosition().y, Square(kBottom, 0).transform().position().y + kFace, 0.05f);
  }
  EXPECT_EQ(scene->routines().Count(), 0u);
  EXPECT_FLOAT_EQ(FigurePosition().y, BottomY(3) + kFace);
  EXPECT_FALSE(controller->isDead);
}

// The speeds lie on both sides of 5, with several just under it, because a figure running almost
// as fast as its move is the hard case for bringing that move to an end.
INSTANTIATE_TEST_SUITE_P(ForwardSpeeds, MoveAtSpeedTest,
                         ::testing::Values(1.5f, 2.1f, 2.3f, 2.5f, 3.5f, 4.4f, 4.5f, 4.9f, 4.99f, 5.0f, 9.7f));

struct JumpCase {
  const char* name;
  int jumps;
  int framesApart;  // from the swipe to a tap and from tap to tap
  int lane;         // where the figure ends
  float faceY;      // the face it ends on
};

void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

class JumpDuringAMoveTest : public PlayerSceneTest, public ::testing::WithParamInterface<JumpCase> {};

// A jump leaves the height move behind: the figure stays on the face it lands on, and one that
// jumps back onto its square still under way goes along with it.
TEST_P(JumpDuringAMoveTest, TheFigureStaysOnTheFaceItLandsOn) {
  const JumpCase& c = GetParam();
  AddLane(kBottom, {2});
  AddLane(kTop, {2});
  Start();
  StandOn(kBottom, 0, -0.5f);
  gameManager->isPlay = true;
  GiveInNextFrame(*figure->GetComponent<game::MoveDown>());
  for (int jump = 0; jump < c.jumps; ++jump) {
    // One frame fewer, because giving the jump runs a frame too: 4 apart means three plain frames
    // and then the one with the jump.
    Frames(c.framesApart - 1);
    GiveInNextFrame(*figure->GetComponent<game::ChangeRole>());
  }
  Frames(40);

  // In the case that jumps across, the figure must stay on the top face although its old move
  // aimed at the bottom lane. In the case that jumps back after two more frames, it must end on
  // level 1 together with the square.
  EXPECT_NEAR(FigurePosition().y, c.faceY, 1e-5f);
  EXPECT_EQ(figure->transform().localEulerAngles.x, c.lane == kBottom ? 0.0f : 180.0f);
  // The square finishes its own way from level 2 to level 1 whether or not the figure is still on
  // it.
  EXPECT_FLOAT_EQ(Square(kBottom, 0).transform().position().y, BottomY(1));
  EXPECT_FALSE(controller->isDead);
}

INSTANTIATE_TEST_SUITE_P(Jumps, JumpDuringAMoveTest,
                         ::testing::Values(JumpCase{"Across", 1, 4, kTop, TopY(2) - kFace},
                                           JumpCase{"AcrossAndBack", 2, 2, kBottom, BottomY(1) + kFace}),
                         CaseName{});

class NothingToMoveTest : public PlayerSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NothingToMoveTest, AMoveOverAGapOrOfADeadFigureDoesNothing) {
  const bool overGap = GetParam();
  AddLane(kBottom, {2, 2});
  Start();
  if (overGap) {
    Square(kBottom, 0).SetActive(false);
  } else {
    controller->isDead = true;
  }
  figure->GetComponent<game::MoveUp>()->Execute(*controller);
  // Read straight after Execute, with no frame in between, so a move that had been started would
  // still be counted.
  EXPECT_EQ(scene->routines().Count(), 0u);
  EXPECT_FALSE(Playing(3));
  EXPECT_FLOAT_EQ(Square(kBottom, 0).transform().position().y, BottomY(2));
}

INSTANTIATE_TEST_SUITE_P(OverAGapAndDead, NothingToMoveTest, ::testing::Bool());

TEST_F(PlayerCommandsTest, ChangeRoleLandsOnTheFacingSquareTurnedOverAndBack) {
  AddLane(kBottom, {2, 2});
  AddLane(kTop, {1, 3});  // the top lane's squares are not level with each other
  Start(1);
  // The square under the figure is marked first, so that the jump has a mark to take away.
  createMap->SetColorSquareSelect(Square(kBottom, 1).transform());
  auto& changeRole = *figure->GetComponent<game::ChangeRole>();

  changeRole.Execute(*controller);
  EXPECT_FLOAT_EQ(FigurePosition().x, ColumnX(1));
  // Column 1 of the top lane is at level 3 and column 0 at level 1, so this height also proves
  // that the square of the figure's own column was chosen.
  EXPECT_FLOAT_EQ(FigurePosition().y, TopY(3) - kFace);
  EXPECT_EQ(figure->transform().localEulerAngles, (engine::Vector3{180.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(IsSelected(Square(kTop, 1)));
  EXPECT_FALSE(IsSelected(Square(kBottom, 0)));
  EXPECT_FALSE(IsSelected(Square(kBottom, 1)));
  EXPECT_TRUE(Playing(7));
  EXPECT_TRUE(Played(*figureAnimator, "ChangeRole", 0));
  Frames(2);  // the same column: no arrival test against the top square behind
  EXPECT_FALSE(controller->isDead);

  changeRole.Execute(*controller);
  EXPECT_FLOAT_EQ(FigurePosition().x, ColumnX(1));
  // The way back lands on the bottom square of the same column, at level 2, with the face offset
  // added again.
  EXPECT_FLOAT_EQ(FigurePosition().y, BottomY(2) + kFace);
  EXPECT_EQ(figure->transform().localEulerAngles, (engine::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(IsSelected(Square(kBottom, 1)));
  EXPECT_FALSE(IsSelected(Square(kTop, 1)));
  Frames(2);
  EXPECT_FALSE(controller->isDead);
}

TEST_F(PlayerCommandsTest, ChangeRoleUnderAGapDoesNothing) {
  AddLane(kBottom, {2, 2});
  AddLane(kTop, {2, 2});
  Start(1);
  Square(kTop, 1).SetActive(false);
  // The mark is set so that the test can see a refused jump leave it alone, along with position,
  // turn, sound and animation.
  createMap->SetColorSquareSelect(Square(kBottom, 1).transform());
  const engine::Vector3 before = FigurePosition();

  figure->GetComponent<game::ChangeRole>()->Execute(*controller);
  EXPECT_EQ(FigurePosition(), before);
  EXPECT_EQ(figure->transform().localEulerAngles, (engine::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(Playing(7));
  EXPECT_TRUE(figureAnimator->playedHistory().empty());
  EXPECT_TRUE(IsSelected(Square(kBottom, 1)));
}

}  // namespace
}  // namespace player_test
