/*
 * Checks that a scene refuses to awaken while required references are empty, and that it can fill
 * references by component kind. Components list their references in VisitRefs, where a field is
 * required unless marked optional. Awaken looks through these before any Awake hook runs, logs one
 * error for each empty field and throws them together. WireByKind is meant to run before that, so
 * the references it fills pass the check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "support/SceneTest.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Needs a target, a list of marks and both ends from the scene data; a spare may stay empty.
class Wired : public engine::Cloneable<Wired> {
 public:
  static constexpr std::string_view kClassName = "Wired";
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<engine::Transform>> marks;
  std::array<engine::Ref<engine::GameObject>, 2> ends;
  engine::Ref<engine::GameObject> spare;
  // Stays false as long as Awake has not run, which shows whether the check came first.
  bool woke = false;

  // The visiting order is also the order in which the errors are reported. The names given here
  // appear in the messages, so renaming one changes the expected texts below.
  void VisitRefs(engine::RefVisitor& refs) override {
    refs("target", target);
    refs("marks", marks);
    refs("ends", ends);
    refs("spare", spare, engine::Wiring::Optional);
  }

 protected:
  void Awake() override { woke = true; }
};

// A kind of its own and one derived from it: wiring by kind hands out exactly the kind declared.
class Provider : public engine::Cloneable<Provider> {
 public:
  static constexpr std::string_view kClassName = "Provider";
};
// A true subclass of Provider, so a Ref<Provider> could hold it by type; the wiring still has to
// pass it over.
class DerivedProvider : public engine::Cloneable<DerivedProvider, Provider> {
 public:
  static constexpr std::string_view kClassName = "DerivedProvider";
};

class Needs : public engine::Cloneable<Needs> {
 public:
  static constexpr std::string_view kClassName = "Needs";
  engine::Ref<Provider> provider;
  engine::Ref<Provider> other;
  void VisitRefs(engine::RefVisitor& refs) override {
    refs("provider", provider);
    refs("other", other, engine::Wiring::Optional);
  }
};

class SceneWiringTest : public testing_support::SceneTest {
 protected:
  // Fills all the required fields with the object itself and leaves the spare empty. Tests then
  // break single fields, so each error comes from what they changed.
  Wired& AddWired(const std::string& name) {
    auto& object = scene->CreateObject(name);
    auto& wired = object.AddComponent<Wired>();
    wired.target = &object;
    wired.marks = {&object.transform()};
    wired.ends = {&object, &object};
    return wired;
  }
};

TEST_F(SceneWiringTest, AFullyWiredSceneAwakensWithoutAWord) {
  Wired& wired = AddWired("holder");
  scene->Awaken();
  EXPECT_TRUE(LoggedErrors().empty());
  EXPECT_TRUE(wired.woke);
}

TEST_F(SceneWiringTest, EachRequiredReferenceLeftEmptyIsNamedByClassAndField) {
  Wired& wired = AddWired("holder");
  wired.gameObject().SetActive(false);  // what is switched on later is checked all the same
  wired.target = nullptr;
  // The helper already put one mark in the list, so the new empty entry has index 1 in the
  // message.
  wired.marks.emplace_back(nullptr);
  wired.ends[0] = nullptr;
  // All three faults come in one exception, so the check does not stop at the first.
  EXPECT_THAT([this] { scene->Awaken(); },
              ThrowsMessage<engine::SceneWiringError>("the scene data left references empty:\n"
                                                      "  Wired.target is not wired in the scene (object 'holder')\n"
                                                      "  Wired.marks[1] is not wired in the scene (object 'holder')\n"
                                                      "  Wired.ends[0] is not wired in the scene (object 'holder')"));
  EXPECT_THAT(LoggedErrors(), ElementsAre("Wired.target is not wired in the scene (object 'holder')",
                                          "Wired.marks[1] is not wired in the scene (object 'holder')",
                                          "Wired.ends[0] is not wired in the scene (object 'holder')"));
  // The log entry also carries the object's name as its context, apart from the text.
  EXPECT_EQ(engine::Log::Entries().back().context, "holder");
  // Nothing woke on the faulty data.
  EXPECT_FALSE(wired.woke);
  EXPECT_FALSE(scene->IsAwake());
}

TEST_F(SceneWiringTest, ARequiredListLeftEmptyIsNamed) {
  // With no entries there is no index to report, so the message names the field itself and gives a
  // different reason.
  AddWired("holder").marks.clear();
  EXPECT_THROW(scene->Awaken(), engine::SceneWiringError);
  EXPECT_THAT(LoggedErrors(),
              ElementsAre("Wired.marks is not wired in the scene (the list is empty) (object 'holder')"));
}

TEST_F(SceneWiringTest, ComponentsAlreadyAwakeAreNotCheckedAgainAfterASceneChange) {
  Wired& survivor = AddWired("survivor");
  survivor.gameObject().survivesSceneChange = true;
  auto& level = scene->CreateObject("level");
  // Points at an object that does not survive the change, so a required reference of a living
  // component becomes empty.
  survivor.target = &level;
  scene->Awaken();

  // The new object is checked as usual and is fully wired, so a logged error could come only from
  // the survivor.
  scene->ChangeScene([this](engine::Scene&) { AddWired("next level"); });
  EXPECT_FALSE(survivor.target);  // the old level went with the change
  EXPECT_TRUE(LoggedErrors().empty());
}

TEST_F(SceneWiringTest, WiringByKindFillsOnlyEmptyReferencesOfExactlyThatKind) {
  auto& providers = scene->CreateObject("providers");
  Provider& provider = providers.AddComponent<Provider>();
  Provider& preset = providers.AddComponent<Provider>();
  Needs& needs = scene->CreateObject("needs").AddComponent<Needs>();
  needs.other = &preset;
  scene->WireByKind(providers.AddComponent<DerivedProvider>());
  // The reference was empty and still is: a derived kind is not taken for the one declared.
  EXPECT_FALSE(needs.provider);
  scene->WireByKind(provider);
  EXPECT_EQ(needs.provider.Get(), &provider);
  // The optional reference was set beforehand, and wiring does not overwrite it.
  EXPECT_EQ(needs.other.Get(), &preset);

  // What provides is asked for only when a reference wants it.
  int asked = 0;
  // This form takes the kind and a function that supplies the component. Both references are
  // filled by now, so the function is not called.
  scene->WireByKind(typeid(Provider), [&]() -> engine::Component& {
    ++asked;
    return provider;
  });
  EXPECT_EQ(asked, 0);
  // Passes because the required provider was wired above; had it stayed empty, this call would
  // throw.
  scene->Awaken();
}

}  // namespace
