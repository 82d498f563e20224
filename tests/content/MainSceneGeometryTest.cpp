#include <gtest/gtest.h>

#include "engine/physics/Physics2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/UIStart.hpp"
#include "support/MainSceneTest.hpp"

namespace {

class MainSceneGeometryTest : public testing_support::MainSceneTest {
 protected:
  // From the title to the moment play begins, as a player starts a run.
  void StartRun() {
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    Press(*main.tutorialStartButton);
    ASSERT_TRUE(main.gameManager->isPlay);
  }
  engine::Transform& Square(int lane, int column) const {
    return main.createMap->maps[static_cast<size_t>(lane)]->GetChild(column);
  }
  // Every square of the first columns at level 2, so only gaps can end the life.
  void LevelTheTrack() {
    for (int column = 0; column < main.createMap->countSquare; ++column) {
      Square(0, column).SetPosition({main.createMap->ColumnX(column), main.createMap->BottomY(2), 0.0f});
      Square(1, column).SetPosition({main.createMap->ColumnX(column), main.createMap->TopY(2), 0.0f});
    }
  }
  engine::GameObject* Below() const { return figure().buttonDown->ObjectBelow(figure(), -1); }
  game::PlayerController& figure() const { return *main.playerController; }

  // A gap in the bottom lane at column 3 of a level track, met straight on or from the top lane.
  void RunOverGapAtColumn3(bool changeLane) {
    StartRun();
    LevelTheTrack();
    Square(0, 3).gameObject().SetActive(false);
    // Between two squares the centre ray misses for a moment; the far ray keeps the figure alive.
    ASSERT_TRUE(RunUntil([&] { return FigureX() > Square(0, 2).position().x - 0.5f; }, 60 * 10));
    ASSERT_FALSE(figure().isDead);
    if (changeLane) figure().ButtonSpace();
    RunUntil([&] { return figure().isDead || FigureX() > Square(0, 4).position().x + 0.5f; }, 60 * 10);
  }
  float FigureX() const { return figure().transform().position().x; }
};

TEST_F(MainSceneGeometryTest, TheFigureStartsLeftOfColumnZeroWithItsFeetAtTheSquaresFace) {
  StartRun();
  EXPECT_GE(FigureX(), -8.4f);  // placed at -8.4, running since play began
  EXPECT_LT(FigureX(), Square(0, 0).position().x - 1.1f);
  EXPECT_EQ(figure().transform().position().y, -2.405f);
  EXPECT_EQ(Square(0, 0).position().y, -4.96f);
  // Over nothing at first, the far ray already finds column 0: no fall.
  EXPECT_EQ(Below(), nullptr);
  EXPECT_FALSE(figure().isDead);
  ASSERT_TRUE(RunUntil([&] { return Below() != nullptr; }, 120));
  EXPECT_EQ(Below(), &Square(0, 0).gameObject());
  const auto hit = scene->physics().Raycast(figure().raycastPos->position().XY(), {0.0f, -1.0f}, 50.0f,
                                            1u << scene->layers().NameToLayer("Wall"));
  EXPECT_FLOAT_EQ(hit.point.y, figure().transform().position().y);  // the face is where the feet are
  EXPECT_FALSE(figure().isDead);
}

TEST_F(MainSceneGeometryTest, ALaneChangeLandsOnTheFacingSquaresFaceUpsideDown) {
  StartRun();
  LevelTheTrack();
  ASSERT_TRUE(RunUntil([&] { return FigureX() > -6.0f; }, 300));
  figure().ButtonSpace();
  EXPECT_EQ(figure().transform().localEulerAngles.x, 180.0f);
  EXPECT_FLOAT_EQ(figure().transform().position().y, Square(1, 0).position().y - 2.555f);
  EXPECT_EQ(Below(), &Square(1, 0).gameObject());
  Frames(120);  // runs on along the level top lane
  EXPECT_FALSE(figure().isDead);
  EXPECT_GT(main.gameManager->score, 0);
}

TEST_F(MainSceneGeometryTest, RunningStraightIntoAOneSquareGapIsAFall) {
  RunOverGapAtColumn3(false);
  EXPECT_TRUE(figure().isDead);
  EXPECT_EQ(Below(), nullptr);  // it fell: nothing under it
}

TEST_F(MainSceneGeometryTest, ChangingLaneBeforeAOneSquareGapCarriesOn) {
  RunOverGapAtColumn3(true);
  EXPECT_FALSE(figure().isDead);
  EXPECT_GT(FigureX(), Square(1, 4).position().x);
}

}  // namespace
