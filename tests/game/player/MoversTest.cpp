#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/Camera.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/NewFunction.hpp"
#include "game/player/PlayerFixture.hpp"
#include "support/SceneTest.hpp"

namespace player_test {
namespace {

struct MotorCase {
  const char* name;
  bool dead;
  bool playing;
  int lane;
  bool runs;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const MotorCase& c, std::ostream* out) { *out << c.name; }

class MotorTest : public PlayerSceneTest, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(MotorTest, RunsTheFigureForwardOnlyWhilePlayingAndAlive) {
  AddLane(kBottom, {2});
  AddLane(kTop, {2});
  Start(0, GetParam().lane);
  controller->isDead = GetParam().dead;
  gameManager->isPlay = GetParam().playing;
  motor->speed = 3.0f;
  const engine::Vector3 before = FigurePosition();
  Frames(6);
  // Six frames at 3 units/s are 6 * 3 / 60 = 0.3 units; in the cases that do not run, the expected
  // shift is 0.
  EXPECT_NEAR(FigurePosition().x, before.x + (GetParam().runs ? 6.0f * 3.0f / 60.0f : 0.0f), 1e-5f);
  EXPECT_EQ(FigurePosition().y, before.y);
}

INSTANTIATE_TEST_SUITE_P(States, MotorTest,
                         ::testing::Values(MotorCase{"Playing", false, true, kBottom, true},
                                           MotorCase{"PlayingFlipped", false, true, kTop, true},
                                           MotorCase{"Dead", true, true, kBottom, false},
                                           MotorCase{"NotPlaying", false, false, kBottom, false}),
                         CaseName{});

class CameraTest : public testing_support::SceneTest {
 protected:
  CameraTest() {
    auto& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<engine::Camera>();
    // A size that differs from all the fitted sizes below, so a test can tell whether the fit ran.
    camera->orthographicSize = 3.0f;
    follow = &cameraObject.AddComponent<game::CameraController>();
    player = &scene->CreateObject("Player");
    follow->player = &player->transform();
  }
  engine::Vector3 CameraPosition() const { return camera->transform().position(); }

  engine::Camera* camera = nullptr;
  game::CameraController* follow = nullptr;
  engine::GameObject* player = nullptr;
};

struct ScreenCase {
  int width;
  int height;
  float size;
  float viewportWidth;  // in pixels, centred
};

// Half the width of a 9:16 screen's view: every screen shows this much of the track either side.
constexpr float kHalfWidth = 7.7419353f * 0.5625f;

class CameraFitTest : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraFitTest, ShowsEveryScreenTheWidthOfA9By16One) {
  const ScreenCase& c = GetParam();
  scene->screen() = {c.width, c.height};
  follow->useMultiple = true;
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f);
  const engine::Rect viewport = camera->ViewportOn(scene->screen());
  EXPECT_FLOAT_EQ(viewport.width, c.viewportWidth);
  EXPECT_FLOAT_EQ(viewport.x, (static_cast<float>(c.width) - c.viewportWidth) * 0.5f);
  EXPECT_EQ(viewport.height, static_cast<float>(c.height));
  EXPECT_NEAR(camera->HalfWidthOn(scene->screen()), kHalfWidth, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFitTest,
                         ::testing::Values(ScreenCase{1080, 1920, 7.7419353f, 1080},
                                           ScreenCase{1080, 2340, 9.436f, 1080},  // narrower: taller
                                           ScreenCase{1536, 2048, 7.7419353f, 1152},
                                           ScreenCase{2532, 1170, 7.7419353f, 658.125f},  // a phone on its side
                                           ScreenCase{1920, 1080, 7.7419353f, 607.5f}));

// A phone turned on its side, or a window made wider, is fitted again at the frame's end.
TEST_F(CameraTest, TheFitFollowsTheScreenWhenItChangesShape) {
  scene->screen() = {1170, 2532};
  follow->useMultiple = true;
  Frames(1);
  scene->screen() = {2532, 1170};
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, 7.7419353f, 1e-3f);
  EXPECT_NEAR(camera->HalfWidthOn(scene->screen()), kHalfWidth, 1e-3f);
}

TEST_F(CameraTest, WithoutTheFitTheSceneSizeStays) {
  scene->screen() = {1080, 2340};
  Frames(1);
  EXPECT_EQ(camera->orthographicSize, 3.0f);
}

TEST_F(CameraTest, FollowsTheFigureAlongXByAShareOfTheDistance) {
  player->transform().SetLocalPosition({10.0f, 4.0f, 0.0f});
  Frames(1);  // t = 5 / 60 of the way to 10 - 7
  // The camera aims 7 units behind the figure, at x 3, and covers 5/60 of that in one frame, which
  // is 0.25. The figure's height of 4 is not followed.
  EXPECT_FLOAT_EQ(CameraPosition().x, 3.0f * (5.0f / 60.0f));
  EXPECT_EQ(CameraPosition().y, 0.0f);
  EXPECT_EQ(CameraPosition().z, -10.0f);

  follow->speed = 50.0f;  // a share above the whole is the whole
  // A step of 0.1 s at speed 50 gives a share of 5, which is limited to 1, so the camera lands on
  // x 3 and does not overshoot.
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(CameraPosition().x, 3.0f);
}

TEST_F(CameraTest, AnInactiveFigureIsNotFollowed) {
  camera->transform().SetLocalPosition({1.0f, 0.09f, -10.0f});
  player->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  player->SetActive(false);
  Frames(3);
  EXPECT_EQ(CameraPosition(), (engine::Vector3{1.0f, 0.09f, -10.0f}));
}

// Pushes its object along x at a fixed speed each frame, as the motor pushes the figure.
class Pusher : public engine::Cloneable<Pusher> {
 public:
  static constexpr std::string_view kClassName = "Pusher";
  float speed = 0.0f;

 protected:
  void Update() override { transform().Translate({speed * scene().deltaTime(), 0.0f, 0.0f}); }
};

class PointMoverTest : public testing_support::SceneTest {
 protected:
  PointMoverTest() {
    mover = &scene->CreateObject("NewFunction").AddComponent<game::NewFunction>();
    moved = &scene->CreateObject("moved");
    moved->transform().SetLocalPosition({2.0f, -2.0f, 0.0f});
    pusher = &moved->AddComponent<Pusher>();
    // One frame with no push lets the components start before a move begins, and leaves the object
    // at its place.
    Frames(1);
  }
  void MoveBy(float dy, float speed = 5.0f, bool isDead = false) {
    const engine::Vector3 from = moved->transform().position();
    // The target keeps the x the object has now, so any push along x during the move takes the
    // object off the straight line to it.
    mover->StartCoroutine(mover->MoveToPoint(moved->transform(), {from.x, from.y + dy}, speed, isDead));
  }
  // The steps at which the move reached its target's height and at which it ended; the first
  // step runs when it is started.
  struct Journey {
    // Zero means not reached within the limit, since the counting starts at step 2.
    int landed = 0;
    int ended = 0;
  };
  // Advances one frame per step until no routine is left or the limit is hit. The count covers the
  // whole scene, so an older move still running would delay the end. Landing is an exact
  // comparison, so the move has to set the target height itself and not merely come near it.
  Journey Run(float targetY, int limit) {
    Journey journey;
    for (int step = 2; step <= limit && journey.ended == 0; ++step) {
      Frames(1);
      if (journey.landed == 0 && Position().y == targetY) journey.landed = step;
      if (scene->routines().Count() == 0) journey.ended = step;
    }
    return journey;
  }
  engine::Vector3 Position() const { return moved->transform().position(); }

  game::NewFunction* mover = nullptr;
  engine::GameObject* moved = nullptr;
  Pusher* pusher = nullptr;
};

// A slow push is pulled back onto the target's x along the straight line, which costs a step
// from 2 units/s.
TEST_F(PointMoverTest, AStepOfHeightLandsOnTheTargetAndEndsAtTheNextStep) {
  struct Case {
    float push;
    int landed;
  };
  // At 5 units/s a step is 1/12 unit, and 0.61 needs 7.32 of them, so an unpushed move lands on
  // step 8. With a push, part of each step goes into pulling x back, and the landing comes at step
  // 9.
  for (const Case c : {Case{0.0f, 8}, Case{2.0f, 9}, Case{2.1f, 9}}) {
    SCOPED_TRACE(c.push);
    moved->transform().SetLocalPosition({2.0f, -2.0f, 0.0f});
    pusher->speed = c.push;
    MoveBy(0.61f);
    const Journey journey = Run(-2.0f + 0.61f, 20);
    EXPECT_EQ(journey.landed, c.landed);
    EXPECT_EQ(journey.ended, c.landed + 1);
    EXPECT_EQ(Position().x, 2.0f + c.push / 60.0f);  // landed on x 2, then pushed once more
  }
}

// Pulled back against a faster push the move would drag on, just below the mover's speed for
// hundreds of frames; it only lifts the figure instead and lets it run on.
TEST_F(PointMoverTest, AFasterPushedFigureIsLiftedWithinTenStepsAndRunsOn) {
  for (float push : {2.3f, 3.0f, 4.0f, 4.4f, 4.5f, 4.9f, 4.99f, 5.0f, 9.7f}) {
    SCOPED_TRACE(push);
    moved->transform().SetLocalPosition({2.0f, -2.0f, 0.0f});
    pusher->speed = push;
    MoveBy(0.61f);
    const Journey journey = Run(-2.0f + 0.61f, 20);
    EXPECT_GT(journey.ended, 0);
    EXPECT_LE(journey.ended, 10);
    EXPECT_EQ(Position().y, -2.0f + 0.61f);
    // The bound is six frames of push, 0.3 units at 3 units/s; an object still being pulled back
    // to x 2 could not reach it.
    EXPECT_GT(Position().x, 2.0f + 6.0f * push / 60.0f);  // it kept running
  }
}

TEST_F(PointMoverTest, ADeadFiguresMoveMovesNothing) {
  MoveBy(0.61f, 5.0f, true);
  // Checked before any frame runs, so the move must already have ended in the step that
  // StartCoroutine makes.
  EXPECT_EQ(scene->routines().Count(), 0u);
  EXPECT_EQ(Position(), (engine::Vector3{2.0f, -2.0f, 0.0f}));
}

TEST_F(PointMoverTest, ADestroyedObjectEndsItsMove) {
  MoveBy(0.61f);
  // The mover sits on an object of its own that lives on, so the routine has to notice for itself
  // that its target is gone.
  scene->Destroy(*moved);
  Frames(2);
  EXPECT_EQ(scene->routines().Count(), 0u);
}

// Two moves of one object at once would pull it between their targets for ever; the newer
// one takes over.
TEST_F(PointMoverTest, ANewerMoveOfTheSameObjectTakesOver) {
  for (float second : {0.61f, -0.61f}) {
    SCOPED_TRACE(second);
    moved->transform().SetLocalPosition({2.0f, -2.0f, 0.0f});
    MoveBy(0.61f);
    // The starting step and these two frames lift the object by 3/12 = 0.25 to y -1.75. The second
    // move then aims at -1.14 or -2.36, while the first was still going to -1.39.
    Frames(2);
    const float target = Position().y + second;
    MoveBy(second);
    const Journey journey = Run(target, 20);
    // Step 8 is what an undisturbed move of 0.61 takes, so the older move no longer has any pull
    // on the object.
    EXPECT_EQ(journey.landed, 8);
    EXPECT_EQ(journey.ended, 9);
    EXPECT_EQ(Position().y, target);
  }
}

TEST_F(PointMoverTest, MovesOfDifferentObjectsRunSideBySide) {
  auto& other = scene->CreateObject("other");
  MoveBy(0.61f);
  mover->StartCoroutine(mover->MoveToPoint(other.transform(), {0.0f, -0.61f}, 5.0f, false));
  // With the starting step this makes nine steps: landing on the eighth and ending on the ninth,
  // for both moves.
  Frames(8);
  EXPECT_EQ(scene->routines().Count(), 0u);
  EXPECT_EQ(Position().y, -2.0f + 0.61f);
  EXPECT_EQ(other.transform().position().y, -0.61f);
}

}  // namespace
}  // namespace player_test
