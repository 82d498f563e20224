/*
 * Checks how a run start lays the track and resets the game around it. The first frame starts a
 * run unasked; later runs are asked for with CreateStart, after which a test steps one frame and
 * reads the result. Squares come from a pool and are used again, so several tests first spoil the
 * old track, the figure or the counters to show that nothing of them survives. Lane 0 is the
 * bottom lane and lane 1 the top one, mirrored in y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "game/track/CreateMap.hpp"
#include "game/track/TrackFixture.hpp"

namespace {

using RunStartTest = track_testing::TrackTest;
using game::CreateMap;

bool InRow(const std::vector<int32_t>& row, int level) { return std::find(row.begin(), row.end(), level) != row.end(); }

// Counts how often an object is switched on, to see an effect restart.
class EnableCounter : public engine::Cloneable<EnableCounter> {
 public:
  static constexpr std::string_view kClassName = "EnableCounter";
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

TEST_F(RunStartTest, TheFirstFrameLaysFifteenColumnsPerLaneFromAFixedRunUp) {
  Frames(1);
  EXPECT_FALSE(map->isFirstCreate);
  for (int lane = 0; lane < kLanes; ++lane) {
    ASSERT_EQ(Lane(lane).childCount(), kSquares);  // the pool handed out what it had and made nothing
    int previous = -1;
    for (int column = 0; column < kSquares; ++column) {
      SCOPED_TRACE(testing::Message() << "lane " << lane << " column " << column);
      const engine::Transform& square = Square(lane, column);
      EXPECT_TRUE(square.gameObject().activeSelf());
      EXPECT_EQ(square.position().x, map->ColumnX(column));
      EXPECT_EQ(square.position().x, Square(1 - lane, column).position().x);  // bit for bit
      const int level = LevelOf(lane, square);
      if (column < 3) {
        // The run-up has levels 2, 1, 2 in both lanes and no diamonds, whatever the columns after
        // it hold.
        EXPECT_EQ(level, (std::array{2, 1, 2}[static_cast<size_t>(column)]));
        EXPECT_FALSE(Diamond(square).activeSelf());
      } else {
        // Each level must be listed in the row of the level before it. The first lookup is at
        // column 3 with the level 2 of column 2, so the starting -1 is never used as an index
        // while the run-up is right.
        EXPECT_TRUE(InRow(map->nextSquare[static_cast<size_t>(previous)], level)) << "after level " << previous;
      }
      EXPECT_EQ(IsSelected(square), lane == 0 && column == 0);
      previous = level;
    }
    // The map has to remember the level of the last square laid in each lane.
    EXPECT_EQ(previous, lane == 0 ? map->lastValueBot : map->lastValueTop);
  }
}

TEST_F(RunStartTest, GeometryUsesTheFiguresSpacingIn32BitFloats) {
  Frames(1);
  // Columns step right from -6.63 by 2.269, so column 2 is at -6.63 + 2 * 2.269 = -2.092. Bottom
  // heights step up from -6.18 by 0.61, so level 2 is at -4.96 and its top counterpart at 4.96.
  const std::array<float, 5> columns{-6.63f, -4.361f, -2.092f, 0.177f, 2.446f};
  const std::array<float, 5> bottom{-6.18f, -5.57f, -4.96f, -4.35f, -3.74f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(map->ColumnX(i), columns[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(map->BottomY(i), bottom[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(map->TopY(i), -bottom[static_cast<size_t>(i)]);
  }
  // The spacing is the figure's, taken again at each run start.
  player->xDelta = 3.0f;
  player->yDelta = 0.5f;
  map->CreateStart();
  Frames(1);
  // Column 1 is now at -6.63 + 3 = -3.63. It has level 1 in the run-up, so the top square is at
  // 6.18 - 0.5 = 5.68.
  EXPECT_FLOAT_EQ(Square(0, 1).position().x, -3.63f);
  EXPECT_FLOAT_EQ(Square(1, 1).position().y, 5.68f);
}

TEST_F(RunStartTest, ResetsTheFigureTheCameraAndTheRunsState) {
  // Everything is spoiled before the first frame, so a reset that the run start left out would
  // show in the checks below.
  figure->transform().SetPosition({30.0f, 4.0f, 0.0f});
  figure->transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
  player->body->SetEulerAngles({0.0f, 0.0f, 40.0f});
  player->isDead = player->isSecondChance = true;
  gameManager->score = 12;
  gameManager->diamondsPlus = 4;
  effects->scoreLevel = 45;
  Lane(0).SetPosition({1.0f, 2.0f, 0.0f});
  Frames(1);

  EXPECT_EQ(figure->transform().position(), (engine::Vector3{-8.4f, -2.405f, 0.0f}));
  EXPECT_EQ(figure->transform().eulerAngles(), engine::Vector3{});
  EXPECT_EQ(player->body->eulerAngles(), engine::Vector3{});
  EXPECT_FALSE(player->isDead);
  EXPECT_FALSE(player->isSecondChance);
  EXPECT_EQ(scene->mainCamera()->transform().position(), (engine::Vector3{0.0f, 0.09f, -10.0f}));
  EXPECT_EQ(gameManager->score, 0);
  EXPECT_EQ(gameManager->diamondsPlus, 0);
  EXPECT_EQ(effects->scoreLevel, 15);
  EXPECT_FALSE(effects->newHighScore->activeSelf());
  EXPECT_FALSE(newBestSound->activeSelf());

  EXPECT_EQ(Lane(0).position(), engine::Vector3{});
  EXPECT_EQ(map->pointWallSum, 1);
  EXPECT_FALSE(map->isMakeNewWall);
  EXPECT_FLOAT_EQ(map->xDelta, 2.269f);
  EXPECT_FLOAT_EQ(map->yDelta, 0.61f);
  EXPECT_EQ(map->wallPoint[0].Get(), &Square(0, 0));
  EXPECT_EQ(map->wallPoint[1].Get(), &Square(1, 0));
  for (int lane = 0; lane < kLanes; ++lane) {
    const auto& walls = lane == 0 ? map->wallsBot : map->wallsTop;
    ASSERT_EQ(walls.size(), static_cast<size_t>(kSquares));
    for (int i = 0; i < kSquares; ++i) EXPECT_EQ(walls[static_cast<size_t>(i)].Get(), &Square(lane, i));
    // Nothing lies before the first square, so it shows no edge towards it.
    EXPECT_FALSE(Mark(Square(lane, 0), game::SquarePart::MarkPrevious).activeSelf());
    EXPECT_TRUE(Mark(Square(lane, 1), game::SquarePart::MarkPrevious).activeSelf());
  }
}

TEST_F(RunStartTest, ANewRunClearsTheOldTrackOnceHoweverOftenItWasAsked) {
  Frames(1);
  // Selections in both lanes that the new run has to clear, since the same squares are used again.
  map->SetColorSquareSelect(Square(0, 7));
  map->SetColorSquareSelect(Square(1, 7));
  for (int lane = 0; lane < kLanes; ++lane) {
    for (int i = 0; i < kSquares; ++i) Diamond(Square(lane, i)).SetActive(true);  // none picked up
  }
  gameManager->score = 9;
  // At 0 no square is expected to show a diamond, so one that is still on could only be left over
  // from the old run.
  map->probabilityDectiveCoin = 0;
  map->CreateStart();
  map->CreateStart();
  Frames(1);

  EXPECT_EQ(gameManager->score, 0);
  for (int lane = 0; lane < kLanes; ++lane) {
    // Every old square was retired first, or the pool would have grown.
    ASSERT_EQ(Lane(lane).childCount(), kSquares);
    for (int i = 0; i < kSquares; ++i) {
      SCOPED_TRACE(testing::Message() << "lane " << lane << " square " << i);
      EXPECT_TRUE(Square(lane, i).gameObject().activeSelf());
      EXPECT_EQ(IsSelected(Square(lane, i)), lane == 0 && i == 0);
      EXPECT_FALSE(Diamond(Square(lane, i)).activeSelf());
    }
  }
  // A second run start still waiting would set the score back to 0 in the next frame; the 5
  // survives only if both requests were served by one start.
  gameManager->score = 5;
  Frames(1);
  EXPECT_EQ(gameManager->score, 5);  // one run start only
}

TEST_F(RunStartTest, SelectingRestartsTheSelectionEffectAndDeselectingIsIdempotent) {
  Frames(1);
  engine::Transform& square = Square(0, 4);
  // The counter sits on the selection part itself. Its two enables mean that the second call, made
  // on a square already selected, has to switch the effect off and on again.
  auto& effect =
      square.GetChild(static_cast<int>(game::SquarePart::Selection)).gameObject().AddComponent<EnableCounter>();
  map->SetColorSquareSelect(square);
  map->SetColorSquareSelect(square);
  EXPECT_EQ(effect.enables, 2);
  EXPECT_TRUE(IsSelected(square));

  map->SetColorSquareDeselect(square);
  map->SetColorSquareDeselect(square);
  EXPECT_FALSE(IsSelected(square));
  EXPECT_EQ(effect.enables, 2);

  // Deselecting a whole lane leaves its squares where and as active as they are.
  Square(0, 2).gameObject().SetActive(false);
  map->SetSquareDeselectAll(Lane(0));
  EXPECT_FALSE(IsSelected(Square(0, 0)));
  EXPECT_FALSE(Square(0, 2).gameObject().activeSelf());
  EXPECT_TRUE(Square(0, 3).gameObject().activeSelf());
}

TEST_F(RunStartTest, ARunStartsEvenWithoutAMainCamera) {
  // Switched off before the first frame, so the run start itself meets the missing camera. The
  // score and the full lane show that it still carries out the rest of its work.
  main.camera->GetComponent<engine::Camera>()->SetEnabled(false);  // the scene has no main camera
  gameManager->score = 3;
  Frames(1);
  EXPECT_EQ(gameManager->score, 0);
  EXPECT_EQ(map->wallsBot.size(), static_cast<size_t>(kSquares));
  EXPECT_FALSE(newBestSound->activeSelf());
}

}  // namespace
