/*
 * Checks that Awaken accepts the main scene as built and stops with a SceneWiringError when a
 * reference is left unset. One group of cases builds the full scene and then clears a single
 * reference or list. The other lays the scene out, removes a manager before the managers are
 * wired, and expects an error from each component that declares it. Both read the errors back from
 * the log, so the wording of the messages is part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/NewFunction.hpp"
#include "game/player/PlayerController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/SaveManager.hpp"
#include "game/ui/UIFinish.hpp"
#include "support/SceneTest.hpp"

namespace {

using MainSceneWiringTest = testing_support::SceneTest;

TEST_F(MainSceneWiringTest, TheMainSceneSetsEveryReferenceItsComponentsRequire) {
  content::BuildMainScene(*scene);
  scene->Awaken();
  EXPECT_TRUE(LoggedErrors().empty());
}

// One reference to break in a finished scene, and the complete error line that must come of it.
struct ForgottenCase {
  const char* name;
  std::function<void(content::MainScene&)> forget;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ForgottenCase& c, std::ostream* out) { *out << c.name; }

// SceneTest is already a fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second ::testing::Test base.
class ForgottenReferenceTest : public MainSceneWiringTest, public ::testing::WithParamInterface<ForgottenCase> {};

TEST_P(ForgottenReferenceTest, IsNamedByClassFieldAndObject) {
  content::MainScene main = content::BuildMainScene(*scene);
  // Has to come before Awaken, which is where the references are checked.
  GetParam().forget(main);
  // ThrowsMessage calls what it is given, hence the lambda. The exception's text only has to
  // contain the message.
  EXPECT_THAT([this] { scene->Awaken(); },
              ::testing::ThrowsMessage<engine::SceneWiringError>(::testing::HasSubstr(GetParam().message)));
  // The log must hold this one error and nothing else, so breaking one field may not set off
  // reports about others.
  EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(GetParam().message));
}

// The messages name class, field and object, with an index for an entry of a list or pair:
// clearing maps[0] must report "CreateMap.maps[0]" on object 'Track'. An emptied list has no entry
// to point at, so it is reported as a whole.
INSTANTIATE_TEST_SUITE_P(
    Fields, ForgottenReferenceTest,
    ::testing::Values(
        ForgottenCase{"OneReference", [](content::MainScene& m) { m.playerController->raycastPos = nullptr; },
                      "PlayerController.raycastPos is not wired in the scene (object 'Player')"},
        ForgottenCase{"AnEntryOfAList", [](content::MainScene& m) { m.uiFinish->miniBestRank[1] = nullptr; },
                      "UIFinish.miniBestRank[1] is not wired in the scene (object 'UI')"},
        ForgottenCase{"AnEntryOfAPair", [](content::MainScene& m) { m.createMap->maps[0] = nullptr; },
                      "CreateMap.maps[0] is not wired in the scene (object 'Track')"},
        ForgottenCase{
            "AWholeList",
            [](content::MainScene& m) { m.ui->scene().FindFirstComponent<game::AudioManager>()->audioSources.clear(); },
            "AudioManager.audioSources is not wired in the scene (the list is empty) (object 'AudioManager')"}),
    [](const auto& test) { return std::string(test.param.name); });

// Every component that works with a manager declares it, so a scene laid out without one stops
// at Awaken naming each of them.
struct MissingManagerCase {
  const char* name;
  std::function<engine::Component*(content::MainScene&)> take;  // the manager, its handle left null
  std::vector<std::string> named;
};

void PrintTo(const MissingManagerCase& c, std::ostream* out) { *out << c.name; }

class MissingManagerTest : public MainSceneWiringTest, public ::testing::WithParamInterface<MissingManagerCase> {};

// Makes a function that hands over the manager behind one MainScene handle and leaves that handle
// null. The member pointer is captured by value, so the function stays valid after Take returns.
template <class T>
std::function<engine::Component*(content::MainScene&)> Take(T* content::MainScene::*handle) {
  return [handle](content::MainScene& m) -> engine::Component* { return std::exchange(m.*handle, nullptr); };
}

TEST_P(MissingManagerTest, AwakenNamesEveryComponentThatDeclaresIt) {
  // The order matters: the manager has to be gone, and its handle null, before WireManagers passes
  // the handles on to the components.
  content::MainScene main = content::LayOutMainScene(*scene);
  scene->Destroy(GetParam().take(main)->gameObject());
  content::WireManagers(*scene, main);
  EXPECT_THROW(scene->Awaken(), engine::SceneWiringError);
  std::vector<std::string> named;
  // Keeps only the part before " is not wired", such as "CreateMap.objectPool". A message without
  // those words is kept whole, because find returns npos, and then shows up in the mismatch.
  for (const std::string& error : LoggedErrors()) named.push_back(error.substr(0, error.find(" is not wired")));
  // The order of the errors is free, but a missing, extra or repeated name fails.
  EXPECT_THAT(named, ::testing::UnorderedElementsAreArray(GetParam().named));
}

// These lists are complete, not samples: a component that starts to require a manager must be
// added to that manager's case, or the case fails on the extra name.
INSTANTIATE_TEST_SUITE_P(
    Managers, MissingManagerTest,
    ::testing::Values(
        MissingManagerCase{"ObjectPool",
                           Take(&content::MainScene::objectPool),
                           {"CreateMap.objectPool", "PlayerController.objectPool"}},
        MissingManagerCase{
            "GameManager",
            Take(&content::MainScene::gameManager),
            {"CreateMap.gameManager", "PlayerController.gameManager", "PlayerMotor.gameManager", "UIStart.gameManager",
             "UIFinish.gameManager", "UIController.gameManager", "EffectManager.gameManager", "UIShop.gameManager"}},
        MissingManagerCase{
            "NewFunction",
            Take(&content::MainScene::newFunction),
            {"MoveUp.newFunction", "MoveDown.newFunction", "ChangeRole.newFunction", "UIFinish.newFunction"}},
        MissingManagerCase{"AdsManager",
                           Take(&content::MainScene::adsManager),
                           {"GameManager.adsManager", "PlayerController.adsManager", "UIFinish.adsManager"}},
        MissingManagerCase{"SaveManager", Take(&content::MainScene::saveManager), {"UIShop.saveManager"}},
        MissingManagerCase{"AudioManager",
                           Take(&content::MainScene::audioManager),
                           {"CreateMap.audioManager", "PlayerController.audioManager", "MoveUp.audioManager",
                            "MoveDown.audioManager", "ChangeRole.audioManager", "UIStart.audioManager",
                            "UIFinish.audioManager", "EffectManager.audioManager"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
