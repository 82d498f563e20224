/*
 * Steps a scene frame by frame and checks which trigger entries its objects hear, and in what
 * order. The fixture places boxes with or without a body and lets them write what they hear into
 * one shared log; a frame empties that log, steps the scene once and returns it, so an expectation
 * covers exactly one frame. The tests move, switch off, re-parent or destroy objects in between,
 * or from within the hook while contacts are still being handed out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Scene;
using engine::Transform;
using engine::Vector2;
using Log = std::vector<std::string>;

// Writes "receiver<other" for every trigger entry its object hears.
class Recorder : public engine::Cloneable<Recorder> {
 public:
  static constexpr std::string_view kClassName = "Recorder";
  Log* log = nullptr;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    log->push_back(gameObject().name + "<" + other.gameObject().name);
  }
};

// Does whatever the test asks when its object is touched, before the recorder hears of it.
class Reaction : public engine::Cloneable<Reaction> {
 public:
  static constexpr std::string_view kClassName = "Reaction";
  // Calling an empty std::function throws, so this component is added only together with something
  // to call.
  std::function<void(Reaction&, Collider2D&)> onEnter;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override { onEnter(*this, other); }
};

class Physics2DTrigger : public ::testing::Test {
 protected:
  enum Kind { kSolid, kTrigger };
  enum Body { kNoBody, kOwnBody };

  // The position is in world space even when a parent is given. The reaction is added before the
  // recorder so that it is called first, and what it does to the object can silence the recorder
  // within the same contact. The collider keeps its default size of one unit square, which the
  // edge cases rely on.
  GameObject& Thing(const std::string& name, Vector2 at, Kind kind, Body body, Transform* parent = nullptr,
                    std::function<void(Reaction&, Collider2D&)> onEnter = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform().SetPosition({at.x, at.y, 0.0f});
    if (body == kOwnBody) object.AddComponent<Rigidbody2D>();
    object.AddComponent<BoxCollider2D>().isTrigger = kind == kTrigger;
    if (onEnter) object.AddComponent<Reaction>().onEnter = std::move(onEnter);
    object.AddComponent<Recorder>().log = &log;
    return object;
  }
  static void MoveTo(GameObject& object, Vector2 at) { object.transform().SetPosition({at.x, at.y, 0.0f}); }
  Log Frame() {
    log.clear();
    scene.Step(1.0f / 60.0f);
    return log;
  }

  // Declared before the scene so that it is destroyed after it: the recorders living in the scene
  // point to this log.
  Log log;
  Scene scene;
};

TEST_F(Physics2DTrigger, FiresOncePerContactOnBothSidesOlderFirst) {
  GameObject& player = Thing("Player", {0.0f, 0.0f}, kSolid, kOwnBody);
  GameObject& diamond = Thing("Diamond", {5.0f, 0.0f}, kTrigger, kNoBody);
  diamond.AddComponent<Recorder>().log = &log;
  EXPECT_EQ(Frame(), Log{});

  MoveTo(diamond, {0.5f, 0.5f});
  EXPECT_EQ(Frame(), (Log{"Player<Diamond", "Diamond<Player", "Diamond<Player"})) << "every component hears it";
  MoveTo(player, {0.2f, 0.0f});
  EXPECT_EQ(Frame(), Log{}) << "still the same contact";
  EXPECT_EQ(Frame(), Log{});

  // Boxes that only share an edge or a corner do not overlap.
  MoveTo(player, {0.0f, 0.0f});
  MoveTo(diamond, {5.0f, 0.0f});
  // Ends the earlier contact first. Without this frame apart, silence in the loop below could just
  // mean that the old contact still lasts.
  EXPECT_EQ(Frame(), Log{});
  for (const Vector2 at :
       {Vector2{1.0f, 0.0f}, Vector2{-1.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{0.0f, -1.0f}, Vector2{1.0f, 1.0f}}) {
    MoveTo(diamond, at);
    EXPECT_EQ(Frame(), Log{}) << at.x << "," << at.y;
  }
}

TEST_F(Physics2DTrigger, FiresAgainOnceTheContactWasBroken) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> breakContact;
  };
  const std::vector<Case> cases = {
      {"moved apart for a frame",
       [this](GameObject& diamond) {
         MoveTo(diamond, {9.0f, 0.0f});
         EXPECT_EQ(Frame(), Log{});
         MoveTo(diamond, {0.0f, 0.0f});
       }},
      {"switched off and on between two frames",
       [](GameObject& diamond) {
         // No frame runs between the two calls, so the switching itself has to end the contact; no
         // step ever finds the object off.
         diamond.SetActive(false);
         diamond.SetActive(true);
       }},
      {"collider disabled for a frame",
       [this](GameObject& diamond) {
         diamond.GetComponent<BoxCollider2D>()->SetEnabled(false);
         EXPECT_EQ(Frame(), Log{});
         diamond.GetComponent<BoxCollider2D>()->SetEnabled(true);
       }},
      {"body out of the simulation for a frame",
       [this](GameObject&) {
         Rigidbody2D* body = scene.Find("Player")->GetComponent<Rigidbody2D>();
         body->simulated = false;
         EXPECT_EQ(Frame(), Log{});
         body->simulated = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& player = Thing("Player", {0.0f, 0.0f}, kSolid, kOwnBody);
    GameObject& diamond = Thing("Diamond", {0.0f, 0.0f}, kTrigger, kNoBody);
    EXPECT_EQ(Frame(), (Log{"Player<Diamond", "Diamond<Player"}));
    EXPECT_EQ(Frame(), Log{});
    c.breakContact(diamond);
    EXPECT_EQ(Frame(), (Log{"Player<Diamond", "Diamond<Player"}));
    scene.Destroy(player);
    scene.Destroy(diamond);
  }
}

TEST_F(Physics2DTrigger, NeedsATriggerAndABodyThatIsNotShared) {
  struct Case {
    const char* what;
    Kind kind;
    Body playerBody;
    bool bodyOnParent;
    Log expected;
  };
  // Two things are needed together: a trigger among the two boxes and a body on one side, either
  // on the object itself or on its parent. Both sides then hear the entry, also the one without a
  // body.
  const std::vector<Case> cases = {
      {"no body on either side", kTrigger, kNoBody, false, {}},
      {"no trigger on either side", kSolid, kOwnBody, false, {}},
      {"a body on the player's own object", kTrigger, kOwnBody, false, {"Player<Diamond", "Diamond<Player"}},
      {"a body on the player's parent", kTrigger, kNoBody, true, {"Player<Diamond", "Diamond<Player"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = scene.CreateObject("Root");
    if (c.bodyOnParent) root.AddComponent<Rigidbody2D>();
    Thing("Player", {0.0f, 0.0f}, kSolid, c.playerBody, &root.transform());
    Thing("Diamond", {0.3f, 0.0f}, c.kind, kNoBody);
    EXPECT_EQ(Frame(), c.expected);
    for (GameObject* object : scene.RootObjects()) scene.Destroy(*object);
  }

  // The figure's own sensor never meets the figure: both are carried by the same body.
  GameObject& figure = Thing("Figure", {0.0f, 0.0f}, kSolid, kOwnBody);
  // Sensor has no body of its own, so Figure's body carries it along with Figure's own collider.
  // Full overlap and a trigger are not enough then.
  Thing("Sensor", {0.0f, 0.0f}, kTrigger, kNoBody, &figure.transform());
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(Physics2DTrigger, TheBodyThatCarriesAColliderFollowsItsParentAndBodiesAddedLater) {
  GameObject& carrier = scene.CreateObject("Carrier");
  GameObject& bare = scene.CreateObject("Bare");
  // Neither parent is moved, so the player overlaps the diamond throughout and only the body that
  // carries it changes.
  GameObject& player = Thing("Player", {0.0f, 0.0f}, kSolid, kNoBody, &bare.transform());
  Thing("Diamond", {0.3f, 0.0f}, kTrigger, kNoBody);
  EXPECT_EQ(Frame(), Log{});
  player.transform().SetParent(&carrier.transform());
  EXPECT_EQ(Frame(), Log{}) << "the carrier has no body yet";
  carrier.AddComponent<Rigidbody2D>();
  EXPECT_EQ(Frame(), (Log{"Player<Diamond", "Diamond<Player"}));
  player.transform().SetParent(&bare.transform());
  EXPECT_EQ(Frame(), Log{});
  player.transform().SetParent(&carrier.transform());
  EXPECT_EQ(Frame(), (Log{"Player<Diamond", "Diamond<Player"})) << "carried again, the contact begins again";
}

TEST_F(Physics2DTrigger, HookThatSwitchesItsOwnObjectOffStopsOnlyThatSide) {
  // Left and Right overlap each other as well, 0.8 apart with boxes one unit wide, but both are
  // solid, so that pair stays silent.
  Thing("Left", {-0.4f, 0.0f}, kSolid, kOwnBody);
  GameObject& diamond = Thing("Diamond", {0.0f, 0.0f}, kTrigger, kNoBody, nullptr, [](Reaction& self, Collider2D&) {
    self.gameObject().SetActive(false);  // picked up
  });
  // Younger than Diamond, so Diamond's side of this pair comes first; it is off by then and is
  // passed over, while Right still hears the contact.
  Thing("Right", {0.4f, 0.0f}, kSolid, kOwnBody);

  // Its own recorder, after the reaction, and its second contact hear nothing; the figures do.
  EXPECT_EQ(Frame(), (Log{"Left<Diamond", "Right<Diamond"}));
  EXPECT_FALSE(diamond.activeSelf());
  EXPECT_EQ(Frame(), Log{});

  diamond.SetActive(true);  // handed out again by the pool, still in place
  EXPECT_EQ(Frame(), (Log{"Left<Diamond", "Right<Diamond"}));
}

TEST_F(Physics2DTrigger, HookThatDestroysTheOtherSideNeverHandsItOn) {
  // Built by hand because it needs a recorder on either side of the reaction, where the helper
  // adds one after it. Made before the figures, it is told first.
  GameObject& spikes = scene.CreateObject("Spikes");
  spikes.AddComponent<BoxCollider2D>().isTrigger = true;
  spikes.AddComponent<Recorder>().log = &log;
  spikes.AddComponent<Reaction>().onEnter = [this](Reaction&, Collider2D& other) { scene.Destroy(other.gameObject()); };
  spikes.AddComponent<Recorder>().log = &log;
  Thing("First", {0.3f, 0.0f}, kSolid, kOwnBody);
  Thing("Second", {-0.3f, 0.0f}, kSolid, kOwnBody);

  // Only the recorder before the reaction hears each figure, and the figures hear nothing.
  EXPECT_EQ(Frame(), (Log{"Spikes<First", "Spikes<Second"}));
  EXPECT_EQ(scene.Find("First"), nullptr);
  EXPECT_EQ(scene.Find("Second"), nullptr);
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(Physics2DTrigger, HookThatReloadsTheSceneSilencesEveryOldObject) {
  // Touching the goal ends the run: the scene is rebuilt while contacts are still being handed out.
  Thing("Goal", {0.0f, 0.0f}, kTrigger, kNoBody, nullptr, [this](Reaction&, Collider2D&) {
    // The scene object stays the same and is only refilled, so the fixture's helper can be used
    // here as in a test body.
    scene.ChangeScene([this](Scene&) { Thing("Fresh", {0.0f, 0.0f}, kTrigger, kNoBody); });
  });
  Thing("First", {0.2f, 0.0f}, kSolid, kOwnBody);
  Thing("Second", {-0.2f, 0.0f}, kSolid, kOwnBody);

  // Goal is the oldest, so its reaction runs before a recorder is reached; its own recorder and
  // both figures belong to the old scene from then on.
  EXPECT_EQ(Frame(), Log{});
  ASSERT_NE(scene.Find("Fresh"), nullptr);
  EXPECT_EQ(scene.Find("First"), nullptr);
  // Fresh is alone and has no body, so an entry here could only stem from a contact of the old
  // scene.
  EXPECT_EQ(Frame(), Log{});
}

}  // namespace
