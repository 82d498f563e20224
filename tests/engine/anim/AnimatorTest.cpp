/*
 * Pins down when an Animator fires the events of its states, frame by frame. The fixture builds
 * animators from lists of states, and its noting events record the scene's frame number under
 * their own names, so most tests play a state, run some frames and compare the recorded numbers.
 * At 60 frames a second an event at 0.1 s is due in the sixth frame after Play. The harder cases
 * let an event switch off, destroy, replace or create animators while the scene is advancing them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "support/SceneTest.hpp"

using engine::AnimationEvent;
using engine::AnimationState;
using engine::Animator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class AnimatorTest : public testing_support::SceneTest {
 protected:
  // The scene owns the object and its animator; the reference holds only until that object is
  // destroyed or the scene is changed. The name is the one that shows up in trace events and log
  // messages.
  Animator& MakeAnimator(const std::string& name, std::vector<AnimationState> states) {
    auto& animator = scene->CreateObject(name).AddComponent<Animator>();
    animator.states = std::move(states);
    return animator;
  }
  // An event that notes the frame it fires in under its own name.
  AnimationEvent Noting(std::string name, float time) {
    // The name is captured by copy because the event outlives this call. The frame number is read
    // when the event fires, not when it is made.
    return {time, name, [this, name] { fired[name].push_back(scene->frameCount()); }};
  }

  // Looking a name up with [] adds an empty entry, so a check that the whole map is empty must
  // come before any lookup.
  std::map<std::string, std::vector<uint64_t>> fired;
};

TEST_F(AnimatorTest, EachEventFiresOnceInTheFrameItsTimeIsReached) {
  struct Case {
    float time;
    std::vector<uint64_t> frames;  // at 60 frames a second
  };
  // An event fires in the frame whose end time reaches it, bounds included: 1/60 s still belongs
  // to frame 1, while 0.02 s lies between 1/60 and 2/60 and falls in frame 2. One set past the
  // state's length never fires.
  const std::map<std::string, Case> cases = {
      {"atStart", {0.0f, {1}}},
      {"withinFirstFrame", {0.01f, {1}}},
      {"oneFrame", {1.0f / 60.0f, {1}}},
      {"secondFrame", {0.02f, {2}}},
      {"half", {0.5f, {30}}},
      {"atEnd", {1.0f, {60}}},
      {"pastEnd", {1.5f, {}}},
  };
  AnimationState run{.name = "Run", .length = 1.0f};
  for (const auto& [name, c] : cases) run.events.push_back(Noting(name, c.time));
  auto& animator = MakeAnimator("Hero", {run});
  animator.Play("Run");

  // Runs twice the state's length, so an event at the end that fired again while the state holds
  // there would show.
  Frames(120);

  for (const auto& [name, c] : cases) EXPECT_EQ(fired[name], c.frames) << name;
  EXPECT_FLOAT_EQ(animator.StateTime(0), 1.0f) << "a state that does not loop holds at its end";
  EXPECT_EQ(animator.CurrentState(0)->name, "Run");
}

TEST_F(AnimatorTest, EventsFireInTimeOrderWhateverOrderTheyWereListedIn) {
  std::vector<std::string> order;
  const auto note = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
  auto& animator =
      MakeAnimator("Hero", {{.name = "Run",
                             .length = 1.0f,
                             .events = {{0.03f, "c", note("c")}, {0.01f, "a", note("a")}, {0.02f, "b", note("b")}}}});
  animator.Play("Run");
  // One long step passes all three times at once, so the order cannot come from separate frames.
  scene->Step(0.05f);
  EXPECT_THAT(order, ElementsAre("a", "b", "c"));
}

TEST_F(AnimatorTest, PlayReplacesOnlyItsLayerAndStartsTheStateAfresh) {
  std::vector<std::string> trace;
  scene->traceSink = [&](std::string_view event) { trace.emplace_back(event); };
  auto& animator =
      MakeAnimator("Hero", {{.name = "Run", .length = 1.0f, .events = {Noting("run0", 0.0f), Noting("run.5", 0.5f)}},
                            {.name = "Jump", .length = 1.0f, .events = {Noting("jump.1", 0.1f)}},
                            {.name = "Blink", .length = 1.0f, .layer = 2, .events = {Noting("blink0", 0.0f)}}});
  animator.Play("Run");
  Frames(10);
  // The layer given here overrides the state's own layer 2, which is why layer 2 is still empty at
  // the end.
  animator.Play("Blink", 1);  // on another layer than its own
  Frames(10);
  animator.Play("Jump");
  Frames(10);
  animator.Play("Run");
  Frames(30);

  EXPECT_EQ(animator.CurrentState(0)->name, "Run");
  EXPECT_EQ(animator.CurrentState(1)->name, "Blink");
  EXPECT_EQ(animator.CurrentState(2), nullptr);
  // Run is played before frame 1 and again after frame 30, so its start fires in 1 and 31 and its
  // half, 30 frames on, in 60. The first Run had only 20 frames. Jump starts after frame 20 and
  // reaches 0.1 s six frames later, in 26.
  EXPECT_EQ(fired["run0"], (std::vector<uint64_t>{1, 31}));
  EXPECT_EQ(fired["run.5"], (std::vector<uint64_t>{60})) << "the first Run was replaced before its half";
  EXPECT_EQ(fired["jump.1"], (std::vector<uint64_t>{26}));
  EXPECT_EQ(fired["blink0"], (std::vector<uint64_t>{11}));
  EXPECT_THAT(animator.playedHistory(), ElementsAre(Animator::Played{"Run", 0}, Animator::Played{"Blink", 1},
                                                    Animator::Played{"Jump", 0}, Animator::Played{"Run", 0}));
  EXPECT_THAT(trace, ElementsAre("anim:Hero:Run:0", "anim:Hero:Blink:1", "anim:Hero:Jump:0", "anim:Hero:Run:0"));
}

// A long session plays thousands of states; the history keeps only the latest, so memory stays flat.
TEST_F(AnimatorTest, TheHistoryKeepsOnlyTheMostRecentPlays) {
  auto& animator = MakeAnimator("Hero", {{.name = "Run", .length = 1.0f}});
  // Goes 45 past the limit, so the plays on layers 0 to 44 drop out and the oldest one kept is on
  // layer 45.
  const int plays = static_cast<int>(Animator::kHistoryLimit) + 45;
  for (int i = 0; i < plays; ++i) animator.Play("Run", i);  // the layer tells the plays apart

  ASSERT_EQ(animator.playedHistory().size(), Animator::kHistoryLimit);
  EXPECT_EQ(animator.playedHistory().front(), (Animator::Played{"Run", 45}));
  EXPECT_EQ(animator.playedHistory().back(), (Animator::Played{"Run", plays - 1}));
}

TEST_F(AnimatorTest, LoopingStateWrapsAndFiresItsEventsEveryLoop) {
  auto& animator = MakeAnimator(
      "Coin",
      {{.name = "Spin", .length = 0.5f, .loop = true, .events = {Noting("start", 0.0f), Noting("mid", 0.25f)}}});
  animator.Play("Spin");

  Frames(60);

  // The loop is 30 frames long. The frame that reaches its end also begins the next round, so the
  // start event fires in 30 and 60, not in 31 and 61.
  EXPECT_EQ(fired["start"], (std::vector<uint64_t>{1, 30, 60}));
  EXPECT_EQ(fired["mid"], (std::vector<uint64_t>{15, 45}));
  EXPECT_LT(animator.StateTime(0), 0.5f);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndChangesNothing) {
  std::vector<std::string> trace;
  auto& animator = MakeAnimator("Hero", {{.name = "Run", .length = 1.0f}});
  animator.Play("Run");
  // Attached after the first Play, so the trace could only hold something from the failed one.
  scene->traceSink = [&](std::string_view event) { trace.emplace_back(event); };

  animator.Play("Fly");

  EXPECT_TRUE(engine::Log::Contains("animator on 'Hero' has no state 'Fly'; nothing played"));
  EXPECT_EQ(animator.CurrentState(0)->name, "Run");
  EXPECT_EQ(animator.playedHistory().size(), 1u);
  EXPECT_THAT(trace, IsEmpty());
}

TEST_F(AnimatorTest, OnlyAnimatorsEnabledOnActiveObjectsAdvance) {
  auto& animator = MakeAnimator("Hero", {{.name = "Run", .length = 1.0f, .events = {Noting("run.1", 0.1f)}}});
  animator.Play("Run");
  animator.gameObject().SetActive(false);
  Frames(10);
  animator.gameObject().SetActive(true);
  animator.SetEnabled(false);
  Frames(10);
  EXPECT_THAT(fired["run.1"], IsEmpty());

  animator.SetEnabled(true);
  Frames(6);
  // State time stands still while the object is inactive or the animator disabled, and the state
  // is kept: after 20 idle frames it still takes the full six to reach 0.1 s, giving frame 26.
  EXPECT_EQ(fired["run.1"], (std::vector<uint64_t>{26}));
}

TEST_F(AnimatorTest, EventThatSwitchesOffItsObjectStopsTheRestUntilItIsBack) {
  // Declared before the animator is made because the event's lambda refers to the pointer, which
  // is set by the time the event fires.
  Animator* animator = nullptr;
  animator = &MakeAnimator(
      "Hero", {{.name = "Die",
                .length = 1.0f,
                .events = {{0.1f, "off", [&] { animator->gameObject().SetActive(false); }}, Noting("after", 0.1f)}}});
  animator->Play("Die");
  Frames(10);
  EXPECT_THAT(fired["after"], IsEmpty());

  animator->gameObject().SetActive(true);
  Frames(1);
  // Both events fall due in frame 6, but the first switches the object off. The second is held
  // back, not lost, and fires in the first frame after the object returns.
  EXPECT_EQ(fired["after"], (std::vector<uint64_t>{11}));
}

TEST_F(AnimatorTest, EventCallsMayDestroyAndCreateAnimatorsSafely) {
  Animator* hero = nullptr;
  Animator* victim = nullptr;
  Animator* spawned = nullptr;
  const auto spawn = [&] {
    spawned = &MakeAnimator("Spark", {{.name = "Fly", .length = 1.0f, .events = {Noting("spark0", 0.0f)}}});
    spawned->Play("Fly");
  };
  // Runs inside the hero's own event, so the animator being advanced is destroyed along with one
  // whose event is due in the same frame.
  const auto destroy = [&] {
    scene->Destroy(victim->gameObject());
    scene->Destroy(hero->gameObject());
  };
  hero = &MakeAnimator("Hero",
                       {{.name = "Explode",
                         .length = 1.0f,
                         .events = {{0.1f, "spawn", spawn}, {0.1f, "destroy", destroy}, Noting("hero.after", 0.1f)}}});
  auto& bystander = MakeAnimator("Bystander", {{.name = "Idle", .length = 1.0f, .events = {Noting("idle.1", 0.1f)}}});
  victim = &MakeAnimator("Victim", {{.name = "Idle", .length = 1.0f, .events = {Noting("victim.1", 0.1f)}}});
  // Every animator is started before frame 1, so all their 0.1 s events fall due together in frame
  // 6.
  for (Animator* a : {hero, &bystander, victim}) a->Play(a->states.front().name);

  Frames(6);
  EXPECT_THAT(fired["hero.after"], IsEmpty()) << "a destroyed animator fires nothing more";
  EXPECT_EQ(fired["idle.1"], (std::vector<uint64_t>{6}));
  EXPECT_THAT(fired["victim.1"], IsEmpty());
  EXPECT_THAT(fired["spark0"], IsEmpty()) << "an animator made during the advance waits for the next frame";

  Frames(1);
  EXPECT_EQ(fired["spark0"], (std::vector<uint64_t>{7}));
}

TEST_F(AnimatorTest, EventMayChangeTheSceneUnderItsOwnAnimator) {
  const auto nextScene = [this] {
    scene->ChangeScene([this](engine::Scene&) {
      MakeAnimator("Title", {{.name = "Idle", .length = 1.0f, .events = {Noting("title0", 0.0f)}}}).Play("Idle");
    });
  };
  MakeAnimator("Hero",
               {{.name = "Die", .length = 0.1f, .events = {{0.1f, "over", nextScene}, Noting("die.after", 0.1f)}}})
      .Play("Die");
  MakeAnimator("Bystander", {{.name = "Idle", .length = 1.0f, .events = {Noting("idle0", 0.0f)}}}).Play("Idle");

  Frames(7);

  EXPECT_THAT(fired["die.after"], IsEmpty());
  EXPECT_EQ(fired["idle0"], (std::vector<uint64_t>{1}));
  // The change is asked for in frame 6, and the new scene's animator fires its start event in
  // frame 7: the frame count runs on across a change of scene.
  EXPECT_EQ(fired["title0"], (std::vector<uint64_t>{7}));
  EXPECT_NE(scene->Find("Title"), nullptr);
}

TEST_F(AnimatorTest, StatesPlayedByAnEventStartAdvancingTheNextFrame) {
  Animator* hero = nullptr;
  Animator* crowd = nullptr;
  // Covers three targets: the layer whose event is running, a layer that was empty until now, and
  // another animator. All three start events must wait until frame 7, whichever animator is
  // advanced first.
  const auto next = [&] {
    hero->Play("Run");
    hero->Play("Wave");
    crowd->Play("Cheer");
  };
  hero = &MakeAnimator("Hero", {{.name = "Land", .length = 0.1f, .events = {{0.1f, "next", next}}},
                                {.name = "Run", .length = 1.0f, .events = {Noting("run0", 0.0f)}},
                                {.name = "Wave", .length = 1.0f, .layer = 1, .events = {Noting("wave0", 0.0f)}}});
  crowd = &MakeAnimator("Crowd", {{.name = "Cheer", .length = 1.0f, .events = {Noting("cheer0", 0.0f)}}});
  hero->Play("Land");

  Frames(6);
  EXPECT_EQ(hero->CurrentState(0)->name, "Run");
  EXPECT_THAT(fired, IsEmpty());
  Frames(1);
  for (const char* name : {"run0", "wave0", "cheer0"}) EXPECT_EQ(fired[name], (std::vector<uint64_t>{7})) << name;
}

TEST_F(AnimatorTest, CopyOfATemplateKnowsTheStatesButHasPlayedNothing) {
  auto& original = MakeAnimator("Coin", {{.name = "Spin", .length = 1.0f, .loop = true}});
  original.Play("Spin");
  // Lets the original get under way first, so that a copy which took over its current state or
  // history would be caught.
  Frames(3);

  auto* copy = scene->Instantiate(original.gameObject(), nullptr).GetComponent<Animator>();

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->states.size(), 1u);
  EXPECT_EQ(copy->CurrentState(0), nullptr);
  EXPECT_THAT(copy->playedHistory(), IsEmpty());
}

}  // namespace
