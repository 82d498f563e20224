/*
 * Checks how the GameManager of a scene is found, created and replaced, and how its best score and
 * diamonds are stored. Instance returns the manager registered for the given scene and makes one
 * if there is none. The storage tests write through the manager and then read through
 * ReopenSettings, so they see what was really saved and not just values held in memory.
 */
#include <gtest/gtest.h>

#include "content/MainScene.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameManager.hpp"
#include "support/SceneTest.hpp"

namespace {

using GameManagerTest = testing_support::SceneTest;

TEST_F(GameManagerTest, InstanceCreatesANamedManagerOnceWhenTheSceneHasNone) {
  scene->Awaken();
  auto& first = game::GameManager::Instance(*scene);
  EXPECT_EQ(first.gameObject().name, "GameManager");
  EXPECT_EQ(first.score, 0);
  EXPECT_FALSE(first.isPlay);
  EXPECT_EQ(&game::GameManager::Instance(*scene), &first);
  EXPECT_TRUE(first.gameObject().survivesSceneChange);
}

TEST_F(GameManagerTest, EachSceneKeepsAManagerOfItsOwn) {
  // A second scene alive at the same time shows that the manager is looked up by scene and not
  // shared by the whole program.
  engine::Scene other;
  auto& mine = game::GameManager::Instance(*scene);
  auto& theirs = game::GameManager::Instance(other);
  EXPECT_NE(&mine, &theirs);
  EXPECT_EQ(&game::GameManager::Instance(*scene), &mine);
  EXPECT_EQ(&theirs.scene(), &other);
}

TEST_F(GameManagerTest, TheSecondManagerToWakeDestroysItsOwnObject) {
  game::GameManager& a = *content::BuildMainScene(*scene).gameManager;
  auto& b = scene->CreateObject("B");
  auto& duplicate = b.AddComponent<game::GameManager>();
  duplicate.playerMotor = a.playerMotor;
  duplicate.adsManager = a.adsManager;
  // The Ref turns false once its object is destroyed, so the test can check this without touching
  // b, which is no longer valid after Awaken.
  engine::Ref<engine::GameObject> second(&b);
  scene->Awaken();
  EXPECT_FALSE(second);
  EXPECT_EQ(&game::GameManager::Instance(*scene), &a);
}

TEST_F(GameManagerTest, AfterTheRegisteredManagerIsDestroyedTheNextReadFindsAnother) {
  game::GameManager& a = *content::BuildMainScene(*scene).gameManager;
  scene->Awaken();
  EXPECT_EQ(&game::GameManager::Instance(*scene), &a);
  // From here on the reference a must not be used; the lookup has to give a living manager in its
  // place.
  scene->Destroy(a.gameObject());
  auto& replacement = game::GameManager::Instance(*scene);
  EXPECT_EQ(replacement.gameObject().name, "GameManager");
  EXPECT_TRUE(replacement.IsAlive());
}

TEST_F(GameManagerTest, ABestScoreIsStoredOnlyWhenBeaten) {
  struct Case {
    int stored;
    int score;
    bool newBestBefore;
    bool expectNewBest;
    int expectStored;
  };
  // A score that does not beat the best leaves the flag as it was, set or not.
  for (const Case c : {Case{10, 10, false, false, 10}, Case{10, 10, true, true, 10}, Case{10, 11, false, true, 11},
                       Case{10, 3, true, true, 10}}) {
    scene->settings().SetInt("HighScore", c.stored);
    // The same manager serves all four cases, so the flag and the score are set afresh each time.
    // With 10 stored, a score of 11 is saved and sets the flag, while 10 and 3 leave both the
    // stored value and the flag alone.
    auto& manager = game::GameManager::Instance(*scene);
    manager.isNewBest = c.newBestBefore;
    manager.score = c.score;
    manager.SetHighScore();
    EXPECT_EQ(manager.isNewBest, c.expectNewBest) << c.score;
    EXPECT_EQ(manager.highScore, c.expectStored) << c.score;  // a lower score still reads the stored best
    EXPECT_EQ(ReopenSettings()->GetInt("HighScore"), c.expectStored) << c.score;
  }
}

TEST_F(GameManagerTest, DiamondsSurviveARestartAndAFreshInstallStartsWithNone) {
  game::GameManager& manager = *content::BuildMainScene(*scene).gameManager;
  Frames(1);
  EXPECT_EQ(manager.diamonds, 0);
  manager.diamonds = 37;
  manager.SetDiamond();

  // The next start of the game reads them back on its first frame.
  scene = std::make_unique<engine::Scene>();
  // The new scene must receive the reopened settings before its first frame, when the diamonds are
  // read. Replacing the scene also destroyed the old manager.
  scene->SetSettings(ReopenSettings());
  game::GameManager& next = *content::BuildMainScene(*scene).gameManager;
  Frames(1);
  EXPECT_EQ(next.diamonds, 37);
}

TEST_F(GameManagerTest, DeleteSaveErasesEverySettingOnTheFirstFrame) {
  scene->settings().SetInt("HighScore", 50);
  scene->settings().SetInt("Diamond", 9);
  game::GameManager& manager = *content::BuildMainScene(*scene).gameManager;
  // Has to be set before the first frame, which does the erasing. The count then ends at 0 and not
  // at the stored 9.
  manager.deleteSave = true;
  Frames(1);
  EXPECT_EQ(manager.diamonds, 0);
  EXPECT_FALSE(ReopenSettings()->HasKey("HighScore"));
}

}  // namespace
