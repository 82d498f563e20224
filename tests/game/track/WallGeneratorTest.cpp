/*
 * Moves the figure from column to column and checks what the wall generator does on each change:
 * it scores, speeds up, moves the selection and, from the fifth change on, carries the rearmost
 * column to the front with new levels, gaps and diamonds. The first frame must run before any
 * step, since it lays the track the figure stands on. After that the tests call the generator
 * directly, without further frames. The last test replays the random draws on a second source with
 * the same seed, so the order and number of draws are fixed too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/random/Random.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/TrackFixture.hpp"

namespace {

using game::CreateMap;
using Table = std::vector<std::vector<int32_t>>;

bool InRow(const Table& table, int last, int level) {
  const auto& row = table[static_cast<size_t>(last)];
  return std::find(row.begin(), row.end(), level) != row.end();
}

class WallGeneratorTest : public track_testing::TrackTest {
 protected:
  // The speeds expected below build on this start: the first point gives 1.5 + 0.2 = 1.7.
  WallGeneratorTest() { gameManager->playerMotor->speed = 1.5f; }

  float Speed() const { return gameManager->playerMotor->speed; }
  // The column the last recycling step filled.
  int RecycledColumn() const { return map->pointWallSum + kSquares - 6; }
  // A gap is a square that is switched off but keeps its place and level. The column must be on
  // the track at the time, because SquareAt returns null for one that isn't.
  bool IsGap(int lane, int column) const { return !SquareAt(lane, column)->gameObject().activeSelf(); }
  int Level(int lane, int column) const { return LevelOf(lane, *SquareAt(lane, column)); }
};

TEST_F(WallGeneratorTest, OnlyANewColumnUnderTheFigureCountsAndAtMostOnceAFrame) {
  Frames(1);
  for (int i = 0; i < 5; ++i) ReachColumn(0);
  // Changing lanes stays in the column: both lanes' squares share its x.
  figure->transform().SetPosition({map->ColumnX(0), 2.405f, 0.0f});
  figure->transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
  map->CreateNewWall();
  EXPECT_EQ(gameManager->score, 0);
  EXPECT_EQ(map->pointWallSum, 1);

  ReachColumn(1);
  ReachColumn(1);
  EXPECT_EQ(gameManager->score, 1);
  EXPECT_EQ(map->pointWallSum, 2);
  EXPECT_FLOAT_EQ(Speed(), 1.7f);
  EXPECT_FALSE(IsSelected(Square(0, 0)));
  EXPECT_TRUE(IsSelected(Square(0, 1)));
  EXPECT_FALSE(IsSelected(Square(1, 1)));
  EXPECT_EQ(map->wallPoint[0].Get(), &Square(0, 1));
  EXPECT_EQ(map->wallPoint[1].Get(), &Square(1, 1));

  ReachColumn(3);  // skipping a column still counts once
  EXPECT_EQ(gameManager->score, 2);
  EXPECT_TRUE(IsSelected(Square(0, 3)));
  EXPECT_FALSE(IsSelected(Square(0, 1)));
}

TEST_F(WallGeneratorTest, NothingCountsForADeadHiddenOrUnsupportedFigure) {
  Frames(1);
  player->isDead = true;
  ReachColumn(1);
  player->isDead = false;
  figure->SetActive(false);
  ReachColumn(1);
  figure->SetActive(true);
  Square(0, 1).gameObject().SetActive(false);  // over a gap, nothing below
  // The figure is placed by hand because StandOn would put it on the top lane when the bottom
  // square is a gap.
  figure->transform().SetPosition({map->ColumnX(1), -2.405f, 0.0f});
  map->CreateNewWall();
  // With both remembered squares forgotten, even a step onto a whole column counts nothing.
  map->wallPoint = {};
  ReachColumn(2);
  EXPECT_EQ(gameManager->score, 0);
  EXPECT_EQ(map->pointWallSum, 1);
}

TEST_F(WallGeneratorTest, SpeedRisesByTheIncrementOfTheNewScore) {
  struct Case {
    int scoreBefore;
    float increment;
  };
  // The cases sit on the edges of the score bands. The new score decides, not the old one: going
  // from 8 to 9 still adds 0.2, while going from 9 to 10 adds 0.16. The step to 60 is the last
  // that adds anything.
  const Case cases[] = {{0, 0.2f},   {8, 0.2f},  {9, 0.16f}, {18, 0.16f}, {19, 0.14f}, {29, 0.12f},
                        {39, 0.11f}, {49, 0.1f}, {59, 0.1f}, {60, 0.0f},  {200, 0.0f}};
  Frames(1);
  int column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.scoreBefore + 1);
    gameManager->score = c.scoreBefore;
    gameManager->playerMotor->speed = 5.0f;
    ReachColumn(++column);
    EXPECT_EQ(Speed(), 5.0f + c.increment);
  }
}

TEST_F(WallGeneratorTest, AScoreStopsAtTheLargestNumber) {
  Frames(1);
  // The first step reaches the largest value and the second must leave it there rather than
  // overflow, while the column count goes on from 2 to 3.
  gameManager->score = std::numeric_limits<int32_t>::max() - 1;
  ReachColumn(1);
  ReachColumn(2);
  EXPECT_EQ(gameManager->score, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(map->pointWallSum, 3);
}

TEST_F(WallGeneratorTest, SpeedOverARunLevelsOffAtScoreSixty) {
  Frames(1);
  // Each speed is the one before plus its band's steps: 1.5 + 9 * 0.2 = 3.3, then 3.3 + 10 * 0.16
  // = 4.9, and at the end 8.6 + 11 * 0.1 = 9.7. The sums are built up in floats, hence the
  // tolerance below.
  const struct {
    int score;
    float speed;
  } milestones[] = {{9, 3.3f}, {19, 4.9f}, {29, 6.3f}, {39, 7.5f}, {49, 8.6f}, {60, 9.7f}, {70, 9.7f}};
  int column = 0;
  for (const auto& milestone : milestones) {
    while (gameManager->score < milestone.score) ReachColumn(++column);
    EXPECT_NEAR(Speed(), milestone.speed, 1e-4f) << "score " << milestone.score;
  }
}

TEST_F(WallGeneratorTest, TheFifthColumnChangeRecyclesColumnZeroAndTheSixthColumnOne) {
  Frames(1);
  // The squares are held by address because recycling moves the same objects: column 0 becomes
  // column 15 instead of being replaced.
  engine::Transform* firstColumn[] = {&Square(0, 0), &Square(1, 0)};
  engine::Transform* secondColumn[] = {&Square(0, 1), &Square(1, 1)};
  for (int column = 1; column <= 4; ++column) ReachColumn(column);
  EXPECT_FALSE(map->isMakeNewWall);
  EXPECT_EQ(firstColumn[0]->position().x, map->ColumnX(0));

  ReachColumn(5);
  EXPECT_EQ(map->pointWallSum, 6);
  EXPECT_TRUE(map->isMakeNewWall);
  for (int lane = 0; lane < kLanes; ++lane) {
    const auto& walls = lane == 0 ? map->wallsBot : map->wallsTop;
    EXPECT_EQ(firstColumn[lane]->position().x, map->ColumnX(15));
    EXPECT_EQ(walls.back().Get(), firstColumn[lane]);
    EXPECT_EQ(walls.front().Get(), secondColumn[lane]);
    // No frame has run since the recycling, so both marks are as the generator itself left them.
    EXPECT_FALSE(Mark(*firstColumn[lane], game::SquarePart::MarkNext).activeSelf());
    EXPECT_FALSE(Mark(*firstColumn[lane], game::SquarePart::MarkPrevious).activeSelf());
  }

  ReachColumn(6);
  for (int lane = 0; lane < kLanes; ++lane) {
    EXPECT_EQ(secondColumn[lane]->position().x, map->ColumnX(16));
    EXPECT_EQ(Lane(lane).childCount(), kSquares);
  }
}

TEST_F(WallGeneratorTest, ABottomGapBendsTheTopBesideItAndTheNextColumnHasNone) {
  // At 100 percent the gap roll always succeeds. The bottom lane rolls first and a gap there rules
  // out one in the top lane, so gaps fall in the bottom lane of every other recycled column: 15,
  // 17 and so on.
  map->probabilityDeactiveWall = 100;
  Frames(1);
  const int topBefore = map->lastValueTop;
  const int bottomBefore = map->lastValueBot;
  for (int column = 1; column <= 5; ++column) ReachColumn(column);
  EXPECT_TRUE(IsGap(0, 15));
  EXPECT_FALSE(IsGap(1, 15));
  EXPECT_TRUE(InRow(map->nextSquareDeactive, topBefore, Level(1, 15)));
  EXPECT_TRUE(InRow(map->nextSquare, bottomBefore, Level(0, 15)));
  // The gap's own level is what the next bottom square steps from.
  EXPECT_EQ(map->lastValueBot, Level(0, 15));
  EXPECT_EQ(map->wallDeactive, 1);

  ReachColumn(6);
  EXPECT_FALSE(IsGap(0, 16));
  EXPECT_FALSE(IsGap(1, 16));
  EXPECT_TRUE(InRow(map->nextSquare, Level(0, 15), Level(0, 16)));
  EXPECT_EQ(map->wallDeactive, 0);

  ReachColumn(7);
  EXPECT_TRUE(IsGap(0, 17));
}

TEST_F(WallGeneratorTest, AGapLeftAtTheEndOfARunKeepsTheNextRunsFirstRecycledColumnWhole) {
  map->probabilityDeactiveWall = 100;
  Frames(1);
  for (int column = 1; column <= 5; ++column) ReachColumn(column);
  ASSERT_EQ(map->wallDeactive, 1);

  // The note that the last column had a gap outlives the restart. Column 15 of the new run is
  // therefore kept whole despite the 100 percent chance, and the gap comes at column 16.
  map->CreateStart();
  Frames(1);
  for (int column = 1; column <= 5; ++column) ReachColumn(column);
  EXPECT_FALSE(IsGap(0, 15));
  EXPECT_FALSE(IsGap(1, 15));
  ReachColumn(6);
  EXPECT_TRUE(IsGap(0, 16));
}

TEST_F(WallGeneratorTest, RecycledColumnsKeepTheGapRulesOverALongRun) {
  Frames(1);
  int bottomGaps = 0;
  int topGaps = 0;
  for (int column = 1; column <= 80; ++column) {
    // These are read before the step because it overwrites them with the values of the new column.
    const int bottomBefore = map->lastValueBot;
    const int topBefore = map->lastValueTop;
    const bool afterGap = map->wallDeactive == 1;
    ReachColumn(column);
    if (!map->isMakeNewWall) continue;
    SCOPED_TRACE(testing::Message() << "recycled column " << RecycledColumn());
    // After the fifth change pointWallSum is 6, which gives 6 + 15 - 6 = 15, the first column
    // beyond the original track.
    const int c = RecycledColumn();
    const bool bottomGap = IsGap(0, c);
    const bool topGap = IsGap(1, c);
    bottomGaps += bottomGap;
    topGaps += topGap;
    EXPECT_FALSE(bottomGap && topGap);
    if (afterGap) {
      EXPECT_FALSE(bottomGap || topGap);
    }
    // A gap in one lane makes the other lane take its level from nextSquareDeactive, so each
    // lane's table depends on the gap opposite.
    EXPECT_TRUE(InRow(topGap ? map->nextSquareDeactive : map->nextSquare, bottomBefore, Level(0, c)));
    EXPECT_TRUE(InRow(bottomGap ? map->nextSquareDeactive : map->nextSquare, topBefore, Level(1, c)));
    EXPECT_EQ(map->lastValueBot, Level(0, c));
    EXPECT_EQ(map->lastValueTop, Level(1, c));
  }
  // Without a gap in each lane the rules above would have passed untested.
  EXPECT_GT(bottomGaps, 0);
  EXPECT_GT(topGaps, 0);
}

// The track's draws replayed in the order the game makes them, on a twin of the scene's source.
class TwinDraws {
 public:
  struct Column {
    int bottom = 0;
    int top = 0;
    bool bottomGap = false;
    bool topGap = false;
    bool bottomDiamond = false;
    bool topDiamond = false;
  };

  TwinDraws(uint64_t seed, const CreateMap& map) : random(seed), next(map.nextSquare), beside(map.nextSquareDeactive) {}

  // Columns 3 on of a run start: bottom index, bottom diamond, top index, top diamond.
  Column LayOut() {
    Column c;
    c.bottom = At(next, lastBottom, Index(next, lastBottom));
    c.bottomDiamond = Roll(35);
    c.top = At(next, lastTop, Index(next, lastTop));
    c.topDiamond = Roll(35);
    lastBottom = c.bottom;
    lastTop = c.top;
    return c;
  }

  // One recycling step: bottom index, gap, diamond; top index (again beside a bottom gap), gap;
  // bottom index again beside a top gap; top diamond.
  Column Recycle() {
    Column c;
    const bool noGap = gapBefore;
    const int bottomIndex = Index(next, lastBottom);
    // The roll stands to the left of the && so that its draw is made even when a gap is ruled out.
    // Swapping the two would skip a draw and shift all later ones.
    c.bottomGap = Roll(40) && !noGap;
    c.bottomDiamond = Roll(35);
    const Table& topTable = c.bottomGap ? beside : next;
    // This draw is made even beside a bottom gap, where the next line replaces its result. The row
    // for the second draw may have another length, so the first index can't be reused.
    int topIndex = Index(next, lastTop);
    if (c.bottomGap) topIndex = Index(beside, lastTop);
    c.top = At(topTable, lastTop, topIndex);
    c.topGap = Roll(40) && !c.bottomGap && !noGap;
    // The bottom index drawn at the start is used unless the top lane has a gap, in which case it
    // is dropped for a new draw. A step thus makes six draws, or seven with a gap.
    c.bottom = c.topGap ? At(beside, lastBottom, Index(beside, lastBottom)) : At(next, lastBottom, bottomIndex);
    c.topDiamond = Roll(35);
    lastBottom = c.bottom;
    lastTop = c.top;
    gapBefore = c.bottomGap || c.topGap;
    return c;
  }

  engine::Random random;

 private:
  static int At(const Table& table, int last, int index) {
    return table[static_cast<size_t>(last)][static_cast<size_t>(index)];
  }
  // The upper bound is the last index of the row, so a row of three levels asks for 0 to 2. The
  // row must not be empty.
  int Index(const Table& table, int last) {
    return random.Range(0, static_cast<int32_t>(table[static_cast<size_t>(last)].size()) - 1);
  }
  // A draw of 35 passes a 35 percent roll and 36 fails. At 0 percent nothing passes, as draws
  // start at 1.
  bool Roll(int percent) { return random.Range(1, 100) <= percent; }

  Table next;
  Table beside;
  int lastBottom = 2;  // the run-up ends at level 2 in both lanes
  int lastTop = 2;
  bool gapBefore = false;
};

TEST_F(WallGeneratorTest, EveryRandomDrawComesInTheGamesOrder) {
  constexpr uint64_t kSeed = 2024;
  // The seed has to be set before the first frame, which already draws for columns 3 to 14. The
  // three run-up columns draw nothing.
  scene->random().Seed(kSeed);
  Frames(1);
  TwinDraws twin(kSeed, *map);
  const auto expectColumn = [&](int column, const TwinDraws::Column& expected) {
    SCOPED_TRACE(testing::Message() << "column " << column);
    EXPECT_EQ(Level(0, column), expected.bottom);
    EXPECT_EQ(Level(1, column), expected.top);
    EXPECT_EQ(IsGap(0, column), expected.bottomGap);
    EXPECT_EQ(IsGap(1, column), expected.topGap);
    EXPECT_EQ(Diamond(*SquareAt(0, column)).activeSelf(), expected.bottomDiamond);
    EXPECT_EQ(Diamond(*SquareAt(1, column)).activeSelf(), expected.topDiamond);
  };
  for (int column = 3; column < kSquares; ++column) expectColumn(column, twin.LayOut());

  int bottomGaps = 0;
  int topGaps = 0;
  for (int column = 1; column <= 40; ++column) {
    ReachColumn(column);
    // The first four changes recycle nothing and must not advance the twin either.
    if (!map->isMakeNewWall) continue;
    const TwinDraws::Column expected = twin.Recycle();
    bottomGaps += expected.bottomGap;
    topGaps += expected.topGap;
    expectColumn(RecycledColumn(), expected);
  }
  EXPECT_GT(bottomGaps, 0);  // both gap branches were drawn through
  EXPECT_GT(topGaps, 0);
  // Equal next numbers show that both sources stand at the same point, which catches an extra draw
  // whose result was never used.
  EXPECT_EQ(scene->random().NextU32(), twin.random.NextU32());  // and no draw more or less
}

}  // namespace
