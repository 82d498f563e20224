/*
 * Checks the object tree of a scene: copying templates, references to destroyed objects, scene
 * changes, component lookup, transforms and notices about children. A Linker component holds one
 * reference of each kind and serves as the probe for copying and destruction. The transform tests
 * use half turns about the x axis, which flip y and keep x, so the expected positions can be
 * worked out by hand. Each test builds its own small tree in the fixture's scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ChildWatch.hpp"
#include "engine/object/HookRecorder.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "support/SceneTest.hpp"

namespace {

// Holds references of every kind, to check where a copy's references point.
class Linker : public engine::Cloneable<Linker> {
 public:
  static constexpr std::string_view kClassName = "Linker";
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Transform> transformRef;
  engine::Ref<Linker> peer;
  std::vector<engine::Ref<engine::Transform>> list;
  engine::Ref<engine::GameObject> outside;
  int value = 0;

  // Names each reference to the visitor, which is how a copy's references can be redirected. All
  // are optional, so a Linker with empty fields does not stop a scene from awakening.
  void VisitRefs(engine::RefVisitor& refs) override {
    constexpr auto kOptional = engine::Wiring::Optional;
    refs("object", object, kOptional);
    refs("transformRef", transformRef, kOptional);
    refs("peer", peer, kOptional);
    refs("list", list, kOptional);
    refs("outside", outside, kOptional);
  }
};

using SceneObjectTest = testing_support::SceneTest;

TEST_F(SceneObjectTest, ACopiedTemplatePointsItsReferencesIntoTheCopy) {
  auto& world = scene->CreateObject("world");
  auto& root = scene->CreateObject("square");
  auto& face = scene->CreateObject("face", &root.transform());
  auto& mark = scene->CreateObject("mark", &root.transform());
  mark.SetActive(false);
  face.tag = "WallBot";
  face.layer = 8;
  face.transform().SetLocalPosition({0.5f, 2.0f, 0.0f});
  auto& rootLinker = root.AddComponent<Linker>();
  auto& faceLinker = face.AddComponent<Linker>();
  rootLinker.object = &face;
  rootLinker.transformRef = &mark.transform();
  rootLinker.peer = &faceLinker;
  // One entry lies inside the tree to be copied and one outside, so a single list must come out
  // with one entry redirected and one kept.
  rootLinker.list = {&face.transform(), &world.transform()};
  rootLinker.outside = &world;
  rootLinker.value = 7;

  // The copy is placed under world, which the template also refers to; being the new parent does
  // not make world part of the copied tree.
  auto& copy = scene->Instantiate(root, &world.transform());
  auto* copyLinker = copy.GetComponent<Linker>();
  ASSERT_NE(copyLinker, nullptr);
  ASSERT_EQ(copy.transform().childCount(), 2);
  // Children are copied in their order, so index 0 is the face and index 1 the mark.
  auto& copyFace = copy.transform().GetChild(0).gameObject();
  auto& copyMark = copy.transform().GetChild(1).gameObject();

  EXPECT_EQ(copy.transform().parent(), &world.transform());
  EXPECT_EQ(copyLinker->object.Get(), &copyFace);
  EXPECT_EQ(copyLinker->transformRef.Get(), &copyMark.transform());
  EXPECT_EQ(copyLinker->peer.Get(), copyFace.GetComponent<Linker>());
  EXPECT_EQ(copyLinker->list[0].Get(), &copyFace.transform());
  EXPECT_EQ(copyLinker->list[1].Get(), &world.transform());  // outside the copied tree: unchanged
  EXPECT_EQ(copyLinker->outside.Get(), &world);
  EXPECT_EQ(copyLinker->value, 7);
  EXPECT_EQ(copyFace.tag, "WallBot");
  EXPECT_EQ(copyFace.layer, 8);
  EXPECT_EQ(copyFace.transform().localPosition, (engine::Vector3{0.5f, 2.0f, 0.0f}));
  // The mark was switched off by itself, and the copy carries that flag over.
  EXPECT_FALSE(copyMark.activeSelf());
  // The template is untouched.
  EXPECT_EQ(rootLinker.object.Get(), &face);
}

TEST_F(SceneObjectTest, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
  auto& holder = scene->CreateObject("holder");
  auto& target = scene->CreateObject("target");
  auto& child = scene->CreateObject("child", &target.transform());
  auto& linker = holder.AddComponent<Linker>();
  auto& targetLinker = target.AddComponent<Linker>();
  linker.object = &target;
  // Points at a child, which is destroyed only through its parent; the test never names it to
  // Destroy.
  linker.transformRef = &child.transform();
  linker.peer = &targetLinker;
  scene->Awaken();

  scene->Destroy(target);
  // Checked before any frame has run: the references turn empty with the call, not when the memory
  // goes.
  EXPECT_FALSE(linker.object);
  EXPECT_FALSE(linker.transformRef);  // children go with their parent
  EXPECT_FALSE(linker.peer);
  EXPECT_EQ(linker.peer.Get(), nullptr);
  scene->Step(1.0f / 60.0f);  // memory freed here; the references stay empty
  EXPECT_FALSE(linker.object);
}

TEST_F(SceneObjectTest, ChangingSceneKeepsOnlyTheRootsMarkedToSurvive) {
  auto& keeper = scene->CreateObject("keeper");
  keeper.survivesSceneChange = true;
  // Not marked itself; it survives because its root does.
  scene->CreateObject("kept child", &keeper.transform());
  scene->CreateObject("level");
  scene->Awaken();
  engine::Ref<engine::GameObject> keeperRef(&keeper);

  // The callback fills the next scene, and both its new object and the kept ones can be found
  // afterwards.
  scene->ChangeScene([](engine::Scene& next) { next.CreateObject("next level"); });
  EXPECT_TRUE(keeperRef);
  EXPECT_NE(scene->Find("kept child"), nullptr);
  EXPECT_EQ(scene->Find("level"), nullptr);
  EXPECT_NE(scene->Find("next level"), nullptr);
}

TEST_F(SceneObjectTest, TheFirstComponentOfAKindIsFoundInCreationOrderOnActiveObjectsOnly) {
  auto& hidden = scene->CreateObject("hidden");
  hidden.AddComponent<Linker>();
  hidden.SetActive(false);
  auto& first = scene->CreateObject("first").AddComponent<Linker>();
  scene->CreateObject("second").AddComponent<Linker>();
  scene->Awaken();
  // The hidden object was created first but is inactive, so the search passes over it and takes
  // the earlier of the two active ones.
  EXPECT_EQ(scene->FindFirstComponent<Linker>(), &first);
  // Finding no component of a kind gives null and is not an error.
  EXPECT_EQ(scene->FindFirstComponent<testing_support::HookRecorder>(), nullptr);
}

TEST_F(SceneObjectTest, WorldPositionsComposeThroughAFlippedParent) {
  auto& lane = scene->CreateObject("lane");
  lane.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  lane.transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
  auto& square = scene->CreateObject("square", &lane.transform());
  square.transform().SetLocalPosition({3.0f, 0.5f, 0.0f});

  // The lane's half turn makes the local offset (3, 0.5) into (3, -0.5); adding the lane's (1, 2)
  // gives (4, 1.5).
  EXPECT_EQ(square.transform().position(), (engine::Vector3{4.0f, 1.5f, 0.0f}));
  EXPECT_EQ(square.transform().up(), (engine::Vector3{0.0f, -1.0f, 0.0f}));
  square.transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Setting a world position works backwards: the origin minus (1, 2) is (-1, -2), and undoing the
  // flip gives (-1, 2).
  EXPECT_EQ(square.transform().localPosition, (engine::Vector3{-1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(square.transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));

  // Re-parenting keeps the world position unless told otherwise.
  square.transform().SetParent(nullptr);
  EXPECT_EQ(square.transform().position(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
  // The square had no turn of its own; with the parent gone it takes over the lane's half turn to
  // keep its world rotation.
  EXPECT_EQ(square.transform().eulerAngles(), (engine::Vector3{180.0f, 0.0f, 0.0f}));
}

TEST_F(SceneObjectTest, TranslateMovesAlongTheObjectsOwnAxesAndAFlipKeepsForwardForward) {
  auto& figure = scene->CreateObject("figure");
  figure.transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
  figure.transform().Translate({0.25f, 1.0f, 0.0f});
  // The step is turned by the object's rotation first: up by 1 becomes down by 1, while the 0.25
  // along x is unaffected.
  EXPECT_EQ(figure.transform().position(), (engine::Vector3{0.25f, -1.0f, 0.0f}));
  EXPECT_EQ(figure.transform().eulerAngles(), (engine::Vector3{180.0f, 0.0f, 0.0f}));
}

TEST_F(SceneObjectTest, ChildrenAreKeptByIndexInTheOrderTheyJoined) {
  auto& parent = scene->CreateObject("parent");
  auto& a = scene->CreateObject("a", &parent.transform());
  auto& b = scene->CreateObject("b", &parent.transform());
  auto& c = scene->CreateObject("c", &parent.transform());
  EXPECT_EQ(&parent.transform().GetChild(1).gameObject(), &b);
  EXPECT_EQ(c.transform().GetSiblingIndex(), 2);
  b.transform().SetParent(nullptr);
  // When b leaves, c closes the gap, so an index is not a lasting handle to a child.
  EXPECT_EQ(&parent.transform().GetChild(1).gameObject(), &c);
  // A parent cannot become its own descendant.
  parent.transform().SetParent(&a.transform());
  // The request would close a loop in the tree; it is refused and the parent stays a root.
  EXPECT_EQ(parent.transform().parent(), nullptr);
}

// Writes down what it is told: a child's name for a change, "*" for a child coming or going.
class ToldChanges : public engine::ChildWatch {
 public:
  void ChildChanged(const engine::Transform& child) override { told.push_back(child.gameObject().name); }
  void ChildrenChanged() override { told.push_back("*"); }
  std::vector<std::string> told;
};

// A notice is given once and then held back until the child's position is read, so a watcher that
// never reads would miss later moves. The test reads everything between its stages to arm the
// notices again.
TEST_F(SceneObjectTest, AChildWatchHearsOfEveryChangeAmongTheChildrenOnceUntilTheChildIsReadAgain) {
  auto& lane = scene->CreateObject("lane");
  auto& a = scene->CreateObject("a", &lane.transform());
  auto& b = scene->CreateObject("b", &lane.transform());
  auto& mark = scene->CreateObject("mark", &a.transform());
  ToldChanges watch;
  lane.transform().SetChildWatch(&watch);
  const auto readAll = [&] {
    // The marks and the lane are read as well, so no stage starts with a move still unread from
    // the stage before.
    for (auto* object : {&lane, &a, &b, &mark}) (void)object->transform().position();
    watch.told.clear();
  };
  readAll();

  a.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  a.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});     // not read in between: told once
  mark.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});  // a grandchild is no child of the lane
  EXPECT_THAT(watch.told, testing::ElementsAre("a"));
  readAll();
  lane.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});  // the lane moves every child with it
  // Neither child was moved itself, yet both are named, because their world positions depend on
  // the lane.
  EXPECT_THAT(watch.told, testing::ElementsAre("a", "b"));
  readAll();
  b.SetActive(false);
  mark.SetActive(false);
  // Switching a child on or off counts as a change as well, and again the grandchild goes
  // unreported.
  EXPECT_THAT(watch.told, testing::ElementsAre("b"));
  readAll();
  b.transform().SetParent(nullptr);
  scene->CreateObject("c", &lane.transform());
  // One "*" is for b leaving and one for c joining. The matcher counts just these and allows child
  // names among them.
  EXPECT_THAT(watch.told, testing::Contains("*").Times(2));
  // The watch is local to this test and dies before the fixture's scene, so it is taken off before
  // teardown could reach it.
  lane.transform().SetChildWatch(nullptr);
}

}  // namespace
