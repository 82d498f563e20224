/*
 * Checks how callbacks are registered, posted to and removed on the event bus of a scene.
 * Listeners append their name and the received parameter to one shared list, so a test can compare
 * both the order and the content of the calls. The bus is fetched through Instance, which creates
 * it when the scene has none. Tests that post more than once clear the list in between where they
 * need to see one post alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/core/EventDispatcher.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "support/SceneTest.hpp"

namespace {

// Writes "name:number" for an int parameter and "name:empty" for a post without one. Any other
// type makes any_cast throw, so these tests post ints only.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  void OnEvent(const std::any& param) {
    calls->push_back(name + ":" + (param.has_value() ? std::to_string(std::any_cast<int>(param)) : "empty"));
  }
  // Builds a new callback on each call. Removal still finds the registered one, so two callbacks
  // for the same object and method must compare equal.
  game::EventCallback Callback() { return game::EventCallback::Of(*this, &Listener::OnEvent); }
};

class EventDispatcherTest : public testing_support::SceneTest {
 protected:
  // The scene is awake before any test body runs, so a dispatcher added later wakes as it is
  // added.
  EventDispatcherTest() { scene->Awaken(); }
  std::vector<std::string> calls;
  Listener a{"A", &calls};
  Listener b{"B", &calls};
  static constexpr auto kId = game::EventID::GetTriggerStay2D;
};

TEST_F(EventDispatcherTest, PostingAnUnregisteredIdDoesNothing) {
  game::EventDispatcher::Instance(*scene).PostEvent(kId, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(game::EventDispatcher::Instance(*scene).HasListenersEntry(kId));
}

TEST_F(EventDispatcherTest, CallbacksRunInRegistrationOrderWithTheSameParameter) {
  auto& bus = game::EventDispatcher::Instance(*scene);
  bus.RegisterListener(kId, a.Callback());
  bus.RegisterListener(kId, b.Callback());
  bus.PostEvent(kId, 5);
  EXPECT_THAT(calls, testing::ElementsAre("A:5", "B:5"));
}

TEST_F(EventDispatcherTest, ACallbackRegisteredTwiceRunsTwiceAndOneRemovalTakesOneAway) {
  auto& bus = game::EventDispatcher::Instance(*scene);
  bus.RegisterListener(kId, a.Callback());
  bus.RegisterListener(kId, a.Callback());
  bus.PostEvent(kId);
  EXPECT_EQ(calls.size(), 2u);
  bus.RemoveListener(kId, a.Callback());
  calls.clear();
  bus.PostEvent(kId);
  EXPECT_THAT(calls, testing::ElementsAre("A:empty"));
}

TEST_F(EventDispatcherTest, AnIdWhoseCallbacksAreAllRemovedIsDroppedAtTheNextPost) {
  auto& bus = game::EventDispatcher::Instance(*scene);
  bus.RegisterListener(kId, a.Callback());
  bus.RemoveListener(kId, a.Callback());
  // Removing the last callback leaves an empty entry behind; it is the next post that drops it.
  EXPECT_TRUE(bus.HasListenersEntry(kId));
  bus.PostEvent(kId, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(bus.HasListenersEntry(kId));
  bus.RemoveListener(kId, a.Callback());  // no entry: a no-op
  bus.RemoveListener(game::EventID::GetTriggerExit2D, b.Callback());
}

TEST_F(EventDispatcherTest, ACallbackThatChangesTheListDuringAPostDoesNotChangeThatPost) {
  auto& bus = game::EventDispatcher::Instance(*scene);
  // Changes the list from inside a post. B is removed but still runs in that post, and the added A
  // does not, so a post must work on the callbacks as they stood when it began.
  auto remover = game::EventCallback::Lambda([&](const std::any&) {
    calls.push_back("remover");
    bus.RemoveListener(kId, b.Callback());
    bus.RegisterListener(kId, a.Callback());
  });
  bus.RegisterListener(kId, remover);
  bus.RegisterListener(kId, b.Callback());
  bus.PostEvent(kId, 2);
  EXPECT_THAT(calls, testing::ElementsAre("remover", "B:2"));
  calls.clear();
  bus.PostEvent(kId, 3);
  EXPECT_THAT(calls, testing::ElementsAre("remover", "A:3"));  // the A it added again waits for the next post
}

TEST_F(EventDispatcherTest, TheBusIsCreatedOnDemandOnceAndADuplicateLeavesItsListenersAlone) {
  EXPECT_FALSE(game::EventDispatcher::HasInstance(*scene));
  auto& bus = game::EventDispatcher::Instance(*scene);
  EXPECT_TRUE(game::EventDispatcher::HasInstance(*scene));
  EXPECT_EQ(bus.gameObject().name, "Singleton - EventDispatcher");
  EXPECT_EQ(&game::EventDispatcher::Instance(*scene), &bus);
  bus.RegisterListener(kId, a.Callback());

  auto& duplicateObject = scene->CreateObject("placed bus");
  duplicateObject.AddComponent<game::EventDispatcher>();
  // The duplicate destroys its own object, and the post below shows that the first bus kept its
  // listener.
  EXPECT_FALSE(duplicateObject.IsAlive());
  bus.PostEvent(kId, 4);
  EXPECT_THAT(calls, testing::ElementsAre("A:4"));

  // Destroying the bus itself clears its listeners and the next read makes a new one.
  scene->Destroy(bus.gameObject());
  EXPECT_FALSE(game::EventDispatcher::HasInstance(*scene));
  calls.clear();
  // The bus reference is dead by now, so the new bus has to be fetched through Instance.
  game::EventDispatcher::Instance(*scene).PostEvent(kId, 5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, TheExtensionForwardsToTheBus) {
  auto& caller = scene->CreateObject("caller").AddComponent<game::EventDispatcher>();
  game::EventDispatcherExtension::RegisterListener(caller, kId, a.Callback());
  game::EventDispatcherExtension::PostEvent(caller, kId, 8);
  game::EventDispatcherExtension::PostEvent(caller, kId);
  game::EventDispatcherExtension::RemoveListener(caller, kId, a.Callback());
  // Posted after the removal, so the 9 never reaches the list.
  game::EventDispatcherExtension::PostEvent(caller, kId, 9);
  EXPECT_THAT(calls, testing::ElementsAre("A:8", "A:empty"));
}

}  // namespace
