#include <gtest/gtest.h>

#include "content/MainScene.hpp"
#include "engine/math/Quaternion.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/DurationDeactive.hpp"
#include "game/track/RotateAround.hpp"
#include "game/track/Spawn.hpp"
#include "support/SceneTest.hpp"

namespace {

using TrackComponentsTest = testing_support::SceneTest;

// The engine caps a frame at 0.1 s, so the times are a quarter of a 1 s life at 0.25 s and
// 0.3 s frames: the first ends exactly on its fourth frame, the second passes it there.
TEST_F(TrackComponentsTest, DurationDeactiveSwitchesOffOnTheFrameItsTimeIsReached) {
  for (const float frame : {0.0625f, 0.075f}) {
    SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
    auto& object = scene->CreateObject("burst");
    auto& timer = object.AddComponent<game::DurationDeactive>();
    timer.timeDeactive = 0.25f;
    for (int life = 0; life < 2; ++life) {  // a reused object gets its full time again
      object.SetActive(true);
      Frames(3, frame);
      EXPECT_TRUE(object.activeSelf());
      Frames(1, frame);
      EXPECT_FALSE(object.activeSelf());
      EXPECT_EQ(timer.startTime, 0.0f);
    }
  }
}

TEST_F(TrackComponentsTest, DurationDeactiveKeepsItsTimeWhenSwitchedOffByOthers) {
  auto& object = scene->CreateObject("burst");
  object.AddComponent<game::DurationDeactive>().timeDeactive = 0.25f;
  Frames(2, 0.0625f);
  object.SetActive(false);
  Frames(5, 0.0625f);
  object.SetActive(true);
  Frames(1, 0.0625f);
  EXPECT_TRUE(object.activeSelf());
  Frames(1, 0.0625f);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(TrackComponentsTest, RotateAroundTurnsAboutItsOwnZOnlyWhilePlayingAndAlive) {
  const content::MainScene main = content::BuildMainScene(*scene);  // the figure stays off
  game::PlayerController& player = *main.playerController;
  game::GameManager& gameManager = *main.gameManager;
  auto spinner = [&](engine::Vector3 angles) -> engine::Transform& {
    auto& object = scene->CreateObject("star");
    object.transform().SetLocalEulerAngles(angles);
    auto& rotate = object.AddComponent<game::RotateAround>();
    rotate.playerController = &player;
    rotate.gameManager = &gameManager;
    return object.transform();
  };
  engine::Transform& flat = spinner({});
  engine::Transform& flipped = spinner({180.0f, 0.0f, 0.0f});
  const auto expectRight = [](const engine::Transform& t, engine::Vector3 expected) {
    EXPECT_NEAR(t.right().x, expected.x, 1e-4f);
    EXPECT_NEAR(t.right().y, expected.y, 1e-4f);
  };

  Frames(30);  // before play
  expectRight(flat, {1.0f, 0.0f, 0.0f});

  gameManager.isPlay = true;
  Frames(30);  // a quarter turn, clockwise, in half a second
  expectRight(flat, {0.0f, -1.0f, 0.0f});
  expectRight(flipped, {0.0f, 1.0f, 0.0f});  // its own z points away from the world's

  player.isDead = true;
  Frames(30);
  expectRight(flat, {0.0f, -1.0f, 0.0f});
  player.isDead = false;
  gameManager.isPlay = false;
  Frames(30);
  expectRight(flat, {0.0f, -1.0f, 0.0f});
}

TEST_F(TrackComponentsTest, SpawnTakesACubeForHAndASquereForJInOneFrame) {
  auto& parent = scene->CreateObject("spawned");
  auto& pool = scene->CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
  for (const char* key : {"Cube", "squere"}) {
    auto& original = scene->CreateObject(key);
    original.transform().SetLocalPosition({9.0f, 9.0f, 0.0f});
    pool.pools.push_back({key, 1, &original, &parent.transform()});
  }
  scene->CreateObject("Spawner").AddComponent<game::Spawn>().objectPool = &pool;
  Frames(1);
  ASSERT_EQ(parent.transform().childCount(), 2);
  engine::GameObject& cube = parent.transform().GetChild(0).gameObject();
  engine::GameObject& squere = parent.transform().GetChild(1).gameObject();
  EXPECT_FALSE(cube.activeSelf());

  scene->keyboard().Press(engine::Key::H);
  scene->keyboard().Press(engine::Key::J);
  Frames(1);
  EXPECT_TRUE(cube.activeSelf());
  EXPECT_EQ(cube.transform().position(), engine::Vector3{});
  EXPECT_TRUE(squere.activeSelf());
  EXPECT_EQ(squere.transform().position(), (engine::Vector3{3.0f, 0.0f, 0.0f}));

  Frames(1);  // keys are held for one frame only: nothing more is taken
  EXPECT_EQ(parent.transform().childCount(), 2);
}

}  // namespace
