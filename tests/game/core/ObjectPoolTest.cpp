/*
 * Checks that ObjectPool hands out copies of a template by key and reuses them. The copies are
 * made when the scene awakens and wait in a queue. A request looks at the front: an inactive copy
 * is placed, activated and moved to the back, while an active one makes the pool grow. Callers
 * give a copy back by making it inactive, with no call to the pool.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/log/Log.hpp"
#include "game/core/IpooledObject.hpp"
#include "game/core/ObjectPool.hpp"
#include "support/SceneTest.hpp"

namespace {

// Counts its spawn calls. Being Cloneable, it is carried over from the template to the copies,
// where a test can read the count.
class SpawnCounter : public engine::Cloneable<SpawnCounter>, public game::IpooledObject {
 public:
  static constexpr std::string_view kClassName = "SpawnCounter";
  int spawns = 0;
  void OnObjectSpawn() override { ++spawns; }
};

class ObjectPoolTest : public testing_support::SceneTest {
 protected:
  // A pool of `count` copies of a small template under a lane container that already holds
  // `existingChildren` objects of its own.
  game::ObjectPool& MakePool(int count, int existingChildren = 0) {
    lane = &scene->CreateObject("lane");
    for (int i = 0; i < existingChildren; ++i) scene->CreateObject("existing child", &lane->transform());
    auto& square = scene->CreateObject("square template");
    scene->CreateObject("diamond", &square.transform());
    square.AddComponent<SpawnCounter>();
    square.SetActive(false);
    auto& pool = scene->CreateObject("pool").AddComponent<game::ObjectPool>();
    // The entry holds the key, the number of copies, the template and the parent. It must be added
    // before Awaken, since that is when the copies are made.
    pool.pools.push_back({"SquareBot", count, &square, &lane->transform()});
    scene->Awaken();
    return pool;
  }
  engine::GameObject* lane = nullptr;
};

TEST_F(ObjectPoolTest, StartUpMakesInactiveCopiesUnderTheParentInOrder) {
  auto& pool = MakePool(3, 1);  // the copies follow what the parent already had
  ASSERT_EQ(lane->transform().childCount(), 4);
  EXPECT_EQ(lane->transform().GetChild(0).gameObject().name, "existing child");
  for (int i = 0; i < 3; ++i) {
    // Index 0 is the child that was there before, so copy i is child i + 1 of the lane and entry i
    // of the queue.
    auto& copy = lane->transform().GetChild(i + 1).gameObject();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(pool.poolDictionary.at("SquareBot")[static_cast<size_t>(i)], &copy);
  }
}

TEST_F(ObjectPoolTest, AnInactiveFrontIsHandedOutPlacedAndMovedToTheBack) {
  auto& pool = MakePool(2);
  auto* front = pool.poolDictionary.at("SquareBot")[0];
  auto* spawned = pool.SpawnPool("SquareBot", {1.0f, 2.0f, 0.0f}, engine::Quaternion::Euler({180, 0, 0}));
  EXPECT_EQ(spawned, front);
  EXPECT_TRUE(spawned->activeSelf());
  EXPECT_EQ(spawned->transform().position(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(spawned->transform().localEulerAngles, (engine::Vector3{180.0f, 0.0f, 0.0f}));
  EXPECT_EQ(spawned->GetComponent<SpawnCounter>()->spawns, 1);
  // With two copies, the one just handed out is now last, and the untouched one is next in line.
  EXPECT_EQ(pool.poolDictionary.at("SquareBot")[1], front);
  EXPECT_EQ(lane->transform().childCount(), 2);  // nothing created
}

TEST_F(ObjectPoolTest, AnActiveFrontMakesThePoolGrowByOneCopyUnderTheSameParent) {
  auto& pool = MakePool(1);
  auto* first = pool.SpawnPool("SquareBot", {}, engine::Quaternion::Identity());
  // The only copy is still active at the front, so a second one is made and the queue becomes
  // first, second.
  auto* second = pool.SpawnPool("SquareBot", {}, engine::Quaternion::Identity());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->transform().parent(), &lane->transform());
  EXPECT_EQ(pool.poolDictionary.at("SquareBot").size(), 2u);

  // Once the first is retired, it comes round again.
  first->SetActive(false);
  second->SetActive(false);
  // The queue still starts with the first copy. Handing it out moves it behind the second, which
  // is why the next request gives the second.
  EXPECT_EQ(pool.SpawnPool("SquareBot", {}, engine::Quaternion::Identity()), first);
  EXPECT_EQ(pool.SpawnPool("SquareBot", {}, engine::Quaternion::Identity()), second);
}

TEST_F(ObjectPoolTest, AnUnknownKeyWarnsOncePerRequestAndGivesNothing) {
  auto& pool = MakePool(1);
  EXPECT_EQ(pool.SpawnPool("Squarebot", {}, engine::Quaternion::Identity()), nullptr);  // keys are case-sensitive
  EXPECT_EQ(pool.SpawnPool("nothing", {}, engine::Quaternion::Identity()), nullptr);
  int warnings = 0;
  for (const auto& entry : engine::Log::Entries()) {
    // The comparison counts as 1 or 0, so only warnings with exactly this text are added up.
    warnings += entry.level == engine::LogLevel::Warning && entry.text == "Dont have key pool";
  }
  EXPECT_EQ(warnings, 2);
}

TEST_F(ObjectPoolTest, TheRegisteredPoolIsFoundByTheLookupThoughItDoesNotRegisterItself) {
  auto& pool = MakePool(1);
  EXPECT_FALSE(pool.gameObject().survivesSceneChange);
  // Instance must find the pool that is already in the scene and not create another.
  EXPECT_EQ(&game::ObjectPool::Instance(*scene), &pool);
}

}  // namespace
