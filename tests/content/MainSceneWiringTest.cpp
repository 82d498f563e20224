/*
 * Checks that waking the main scene finds references left unset. One test builds the scene and
 * wakes it untouched, expecting an empty error log. The parameterised one damages a single
 * reference between building and waking, then expects the same message thrown and logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/UIFinish.hpp"
#include "support/SceneTest.hpp"

namespace {

using MainSceneWiringTest = testing_support::SceneTest;

TEST_F(MainSceneWiringTest, TheMainSceneSetsEveryReferenceItsComponentsRequire) {
  content::BuildMainScene(*scene);
  scene->Awaken();
  EXPECT_TRUE(LoggedErrors().empty());
}

struct ForgottenCase {
  const char* name;
  std::function<void(content::MainScene&)> forget;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ForgottenCase; otherwise a failure would print the struct's raw bytes.
void PrintTo(const ForgottenCase& c, std::ostream* out) { *out << c.name; }

class ForgottenReferenceTest : public MainSceneWiringTest, public ::testing::WithParamInterface<ForgottenCase> {};

TEST_P(ForgottenReferenceTest, IsNamedByClassFieldAndObject) {
  content::MainScene main = content::BuildMainScene(*scene);
  // This has to come before Awaken, which is the call that reports the missing reference.
  GetParam().forget(main);
  EXPECT_THAT([this] { scene->Awaken(); },
              ::testing::ThrowsMessage<engine::SceneWiringError>(::testing::HasSubstr(GetParam().message)));
  // Stricter than the check on the exception: the thrown text may carry more than the message, but
  // the log must hold this one entry and nothing else.
  EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(GetParam().message));
}

// The last argument names each test after its case, so the names must be unique and free of spaces
// and punctuation.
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

}  // namespace
