/*
 * Pins the order in which a scene runs its steps within a frame: starts, input, updates, delayed
 * calls, resumed routines, late updates and the end-of-frame waits. Recorder components write
 * their hooks into one shared journal, and the tests compare that journal with the exact expected
 * sequence. Most tests wake the scene, clear the journal to drop the waking lines, then run
 * frames. The rest cover what happens when objects are switched, destroyed or created between or
 * during those steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>

#include "engine/input/PointerInput.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/HookRecorder.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "support/SceneTest.hpp"

using testing::ElementsAre;
using testing_support::HookRecorder;

namespace {

class FrameOrderTest : public testing_support::SceneTest {
 protected:
  ~FrameOrderTest() override { scene.reset(); }  // the teardown's hooks still write to the journal
  // Builds an object with a recorder whose first hook already finds its journal. In a scene that
  // is awake, the last SetActive(true) runs Awake and OnEnable before this returns; otherwise they
  // wait until the scene awakens.
  HookRecorder& MakeRecorder(const std::string& label, bool active = true) {
    auto& object = scene->CreateObject(label);
    object.SetActive(false);  // so the journal is in place before any hook
    auto& recorder = object.AddComponent<HookRecorder>();
    recorder.journal = &journal;
    recorder.label = label;
    object.SetActive(active);
    return recorder;
  }
  // This member dies before the base fixture's members do, which is why the destructor above has
  // to drop the scene first.
  std::vector<std::string> journal;
};

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInTheWrittenOrder) {
  auto& a = MakeRecorder("a");
  MakeRecorder("b");
  scene->Awaken();
  a.Invoke("Ping", 0.0f, [&] { a.Note("call"); });
  // The routine runs up to its first wait here and notes nothing yet, so its line can come only
  // from the end of the frame.
  a.StartCoroutine(a.AtEndOfFrame());
  journal.clear();

  scene->Step(1.0f / 60.0f);
  // All components finish one step before any begins the next, and within a step they go in
  // creation order.
  EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:Update", "b:Update", "a:call", "a:LateUpdate",
                                   "b:LateUpdate", "a:endOfFrame"));
}

TEST_F(FrameOrderTest, RoutinesResumeAfterTheUpdatesOfTheFollowingFrameNeverTheirOwn) {
  auto& a = MakeRecorder("a");
  scene->Awaken();
  Frames(1);
  journal.clear();

  a.StartCoroutine(a.CountFrames());  // first step at once, inside the call
  EXPECT_THAT(journal, ElementsAre("a:routine0"));
  Frames(2);
  // The routine was started between frames, so the next frame resumes it, after Update and before
  // LateUpdate.
  EXPECT_THAT(journal, ElementsAre("a:routine0", "a:Update", "a:routine1", "a:LateUpdate", "a:Update", "a:routine2",
                                   "a:LateUpdate"));
}

TEST_F(FrameOrderTest, DelayedCallsFireInDueOrderAndNeverInTheFrameThatScheduledThem) {
  auto& a = MakeRecorder("a");
  scene->Awaken();
  a.Invoke("Late", 0.05f, [&] { a.Note("late"); });
  // Zero and Tie are due at the same moment and fire in the order they were scheduled, although
  // Late was scheduled before both.
  a.Invoke("Zero", 0.0f, [&] { a.Note("zero"); });
  a.Invoke("Tie", 0.0f, [&] {
    a.Note("tie");
    a.Invoke("Again", 0.0f, [&] { a.Note("again"); });  // scheduled during the pass: next frame
  });
  journal.clear();

  Frames(1);
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:zero", "a:tie", "a:LateUpdate"));
  journal.clear();
  Frames(3);  // 3 x 1/60 s reaches 0.05 s in the third frame
  // One frame has already passed, so Late falls into the second of these three. The last frame
  // shows that a delayed call fires once and does not repeat.
  EXPECT_THAT(journal, ElementsAre("a:Update", "a:again", "a:LateUpdate", "a:Update", "a:late", "a:LateUpdate",
                                   "a:Update", "a:LateUpdate"));
}

TEST_F(FrameOrderTest, CancellingByNameDropsEveryPendingCallOfThatNameOnlyOnThatComponent) {
  auto& a = MakeRecorder("a");
  auto& b = MakeRecorder("b");
  scene->Awaken();
  a.Invoke("Go", 0.1f, [&] { a.Note("go1"); });
  a.Invoke("Go", 0.2f, [&] { a.Note("go2"); });
  a.Invoke("Stay", 0.1f, [&] { a.Note("stay"); });
  b.Invoke("Go", 0.1f, [&] { b.Note("go"); });
  a.CancelInvoke("Go");
  EXPECT_FALSE(a.IsInvoking("Go"));
  EXPECT_TRUE(b.IsInvoking("Go"));
  journal.clear();

  // Twenty frames cover about 0.33 s, past the 0.2 s of the second Go, so a call that survived the
  // cancelling would show up.
  Frames(20);
  // Matching the ending "Update" removes the LateUpdate lines as well, leaving just the notes of
  // the delayed calls.
  std::erase_if(journal, [](const std::string& s) { return s.ends_with("Update") || s.ends_with("Start"); });
  EXPECT_THAT(journal, ElementsAre("a:stay", "b:go"));
}

TEST_F(FrameOrderTest, ACallCancelledByAnEarlierCallOfTheSamePassDoesNotFire) {
  auto& a = MakeRecorder("a");
  scene->Awaken();
  // Both calls are due in the same pass and First was scheduled earlier. The pass must therefore
  // notice a cancellation made while it is running.
  a.Invoke("First", 0.0f, [&] {
    a.Note("first");
    a.CancelInvoke("Second");
  });
  a.Invoke("Second", 0.0f, [&] { a.Note("second"); });
  Frames(1);
  EXPECT_THAT(journal, testing::Not(testing::Contains("a:second")));
  EXPECT_THAT(journal, testing::Contains("a:first"));
}

TEST_F(FrameOrderTest, RoutinesStopWithTheirObjectAndDoNotComeBackWhenItReturns) {
  auto& a = MakeRecorder("a");
  scene->Awaken();
  a.StartCoroutine(a.CountFrames());
  // Off and on again with no frame between them: the routine must end at the switch itself, not at
  // a later check of whether the object is active.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  Frames(3);
  EXPECT_THAT(journal, testing::Not(testing::Contains("a:routine1")));
  EXPECT_EQ(scene->routines().Count(), 0u);

  // An inactive object cannot start one at all.
  a.gameObject().SetActive(false);
  journal.clear();
  a.StartCoroutine(a.CountFrames());
  // CountFrames notes a line in its very first step, so an empty journal proves that none of its
  // body ran. Creating the routine does not start it; StartCoroutine does.
  EXPECT_TRUE(journal.empty());
}

TEST_F(FrameOrderTest, AnEndOfFrameWaitStopsIfTheObjectIsSwitchedOffFirst) {
  auto& a = MakeRecorder("a");
  scene->Awaken();
  a.StartCoroutine(a.AtEndOfFrame());
  // The routine is already waiting at this point, so switching off has to remove a pending
  // end-of-frame wait too.
  a.gameObject().SetActive(false);
  Frames(1);
  EXPECT_THAT(journal, testing::Not(testing::Contains("a:endOfFrame")));
}

// A routine that switches off its own object mid-step must not be destroyed while it runs.
class SelfStopper : public engine::Cloneable<SelfStopper> {
 public:
  static constexpr std::string_view kClassName = "SelfStopper";
  int steps = 0;
  // The count reaches 1 inside StartCoroutine, then 2 and 3 in the next frame on either side of
  // the deactivation. A value of 4 would mean that the routine was resumed after its object went
  // inactive.
  engine::Routine Run() {
    ++steps;
    co_await engine::NextFrame{};
    ++steps;
    gameObject().SetActive(false);
    ++steps;  // still runs: the step finishes, the routine ends at its next wait
    co_await engine::NextFrame{};
    ++steps;
  }
};

TEST_F(FrameOrderTest, ARoutineThatDeactivatesItsOwnObjectFinishesItsStepAndStops) {
  auto& object = scene->CreateObject("self");
  auto& stopper = object.AddComponent<SelfStopper>();
  scene->Awaken();
  stopper.StartCoroutine(stopper.Run());
  Frames(3);
  EXPECT_EQ(stopper.steps, 3);
  // The stopped routine must also leave the scene's list, not merely stay suspended there.
  EXPECT_EQ(scene->routines().Count(), 0u);
}

TEST_F(FrameOrderTest, ComponentsOnInactiveObjectsWaitForTheirFirstActivation) {
  auto& sleeper = MakeRecorder("s", false);
  scene->Awaken();
  Frames(1);
  EXPECT_TRUE(journal.empty());

  sleeper.gameObject().SetActive(true);
  Frames(1);
  sleeper.gameObject().SetActive(false);
  // The second activation brings OnEnable alone; Awake and Start belong to the first one.
  sleeper.gameObject().SetActive(true);
  EXPECT_THAT(journal,
              ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate", "s:OnDisable", "s:OnEnable"));
}

TEST_F(FrameOrderTest, DestroyingRunsTheLeavingStepsAtOnceAndFreesAtTheEndOfTheFrame) {
  auto& parent = MakeRecorder("p");
  auto& child = MakeRecorder("c");
  child.transform().SetParent(&parent.transform());
  scene->Awaken();
  Frames(1);
  journal.clear();

  engine::Ref<HookRecorder> childRef(&child);
  engine::Ref<engine::GameObject> parentObject(&parent.gameObject());
  scene->Destroy(parent.gameObject());
  // Disabling goes from parent to child, while OnDestroy reaches the child before its parent, so a
  // parent's OnDestroy runs after those of its children.
  EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"));
  // References read empty right after Destroy, although the memory is held until the frame ends.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentObject);
  EXPECT_EQ(scene->Find("p"), nullptr);
  journal.clear();
  // This frame frees the objects; the empty journal shows that no hook runs a second time.
  Frames(1);
  EXPECT_TRUE(journal.empty());
}

// A press is stamped with the frame that dispatches it: what it starts follows the same rules as
// anything started inside that frame, and its control has had its first frame.
TEST_F(FrameOrderTest, APointerPressInsideTheFrameStartsRoutinesAndDelayedCallsOnThatFrame) {
  auto& a = MakeRecorder("a");
  auto& control = a.gameObject().AddComponent<engine::Button>();
  auto& layout = a.gameObject().AddComponent<engine::RectLayout>();
  // The control covers the whole reference area, so the press at the middle of the 1080 x 1920
  // screen hits it.
  layout.width = engine::RectLayout::kReferenceWidth;
  layout.height = engine::RectLayout::kReferenceHeight;
  scene->screen().width = 1080;
  scene->screen().height = 1920;
  control.onClick.Add(engine::Callback<>::Lambda([&] {
    a.Note("press");
    a.StartCoroutine(a.CountFrames());
    a.Invoke("Zero", 0.0f, [&] { a.Note("zero"); });
  }));
  engine::PointerInput pointer(*scene);
  // The frame counter already reads 1 during the first step, so this value puts the press into the
  // very first frame.
  uint64_t pressFrame = 1;
  scene->onInput = [&] {
    if (scene->frameCount() != pressFrame) return;
    a.Note("input");
    pointer.Down(0, {540.0f, 960.0f});
    pointer.Up(0, {540.0f, 960.0f});
  };
  scene->Awaken();
  journal.clear();

  Frames(1);
  // Start comes before input, so the pressed control is ready. The routine takes its first step
  // inside the press, but neither its second step nor the delayed call of zero seconds follows in
  // the same frame.
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:input", "a:press", "a:routine0", "a:Update", "a:LateUpdate"));
  journal.clear();
  Frames(1);
  // Delayed calls come before resumed routines, whatever order the press started them in.
  EXPECT_THAT(journal, ElementsAre("a:Update", "a:zero", "a:routine1", "a:LateUpdate"));
  journal.clear();
  // Two frames have run, so the next three are 3, 4 and 5 and the second press falls into the last
  // of them.
  pressFrame = 5;
  Frames(3);
  EXPECT_THAT(journal, ElementsAre("a:Update", "a:routine2", "a:LateUpdate", "a:Update", "a:LateUpdate", "a:input",
                                   "a:press", "a:routine0", "a:Update", "a:LateUpdate"));
}

TEST_F(FrameOrderTest, ALongFrameIsClampedWithAWarningAndANonsenseOneRunsAsZero) {
  scene->Awaken();
  scene->Step(10.0f);
  EXPECT_FLOAT_EQ(scene->deltaTime(), 0.1f);
  scene->Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(scene->deltaTime(), 0.0f);
  scene->Step(-1.0f);
  EXPECT_FLOAT_EQ(scene->deltaTime(), 0.0f);
  // Only the clamped step moved the clock. The sum is a double built from float steps, so the
  // expected value is 0.1f widened, not 0.1.
  EXPECT_DOUBLE_EQ(scene->time(), static_cast<double>(0.1f));
  int warnings = 0;
  for (const auto& entry : engine::Log::Entries()) warnings += entry.level == engine::LogLevel::Warning;
  // One warning for each of the three odd steps: too long, NaN and negative.
  EXPECT_EQ(warnings, 3);
}

TEST_F(FrameOrderTest, ComponentsAddedToALiveSceneStartAtOnceButUpdateFromTheNextFrame) {
  scene->Awaken();
  auto& late = MakeRecorder("late");
  // Both hooks ran inside MakeRecorder, before any frame; Start waits for the frame that follows.
  EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"));
  (void)late;
}

// Runs whatever it is given in its each-frame step.
class Switcher : public engine::Cloneable<Switcher> {
 public:
  static constexpr std::string_view kClassName = "Switcher";
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    // Calling an empty std::function throws, so a Switcher without a callback does nothing.
    if (onUpdate) onUpdate();
  }
};

// A step's pass takes components as they stand when it reaches them: one switched on behind the
// pass waits for the next step, one switched on ahead of it or switched off ahead of it is
// stepped or skipped at once, and one created during the pass waits for its first frame.
TEST_F(FrameOrderTest, SwitchingComponentsDuringAPassActsAsThePassReachesThem) {
  auto& early = MakeRecorder("early");
  auto& switcher = scene->CreateObject("switcher").AddComponent<Switcher>();
  auto& gone = MakeRecorder("gone");
  auto& late = MakeRecorder("late");
  // This frame wakes and starts all four objects, so the later journals hold no Awake or Start
  // lines for them.
  Frames(1);
  early.gameObject().SetActive(false);
  late.gameObject().SetActive(false);
  bool switched = false;
  switcher.onUpdate = [&] {
    // The exchange returns the old flag, so the body runs in the first Update alone; otherwise
    // every frame would create another "fresh".
    if (std::exchange(switched, true)) return;
    early.gameObject().SetActive(true);
    late.gameObject().SetActive(true);
    gone.gameObject().SetActive(false);
    MakeRecorder("fresh");
  };
  journal.clear();

  Frames(1);
  // The update pass has gone by early, so early gets just LateUpdate; late still lies ahead and
  // gets both. The fresh recorder wakes at once but is left out of this frame's LateUpdate too.
  EXPECT_THAT(journal, ElementsAre("early:OnEnable", "late:OnEnable", "gone:OnDisable", "fresh:Awake", "fresh:OnEnable",
                                   "late:Update", "early:LateUpdate", "late:LateUpdate"));
  journal.clear();
  Frames(1);
  // From here on all active recorders run in creation order, with fresh last, and gone stays
  // silent.
  EXPECT_THAT(journal, ElementsAre("fresh:Start", "early:Update", "late:Update", "fresh:Update", "early:LateUpdate",
                                   "late:LateUpdate", "fresh:LateUpdate"));
}

}  // namespace
