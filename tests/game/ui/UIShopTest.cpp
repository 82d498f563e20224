/*
 * Checks the character shop together with its save file: what is owned, what is worn, what a
 * purchase costs and what reaches the disk. A test usually writes a save file first, runs one
 * frame so that the shop loads it, presses slot buttons, and then compares the slots, the figure
 * and the exact bytes of the file. The save must therefore be in place before the first frame. Two
 * tests call SaveManager::Load directly, to look at the loaded data without the shop's own checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/ui/SaveManager.hpp"
#include "game/ui/ScreenTest.hpp"

namespace {

class UIShopTest : public screen_test::ScreenTest {
 protected:
  // The write fault is set through a free function and outlives the fixture, so it is cleared here
  // even when a test stops early; later tests would otherwise fail to save.
  ~UIShopTest() override { engine::SetAtomicWriteFaultForTesting(false); }

  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // next line runs.
  void WriteSave(const std::string& content) const { std::ofstream(SavePath(), std::ios::binary) << content; }
  // A file that cannot be opened gives nullopt, an empty one an empty string, so the tests can
  // tell "no save" from "an empty save".
  static std::optional<std::string> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::optional<std::string> SaveFile() const { return Read(SavePath()); }

  // Slot `index` is what the figure wears and the only slot marked as chosen.
  void ExpectWorn(int index) const {
    // Going through all the slots also catches an earlier choice that was left marked beside the
    // new one.
    for (int i = 0; i < SlotCount(); ++i) {
      EXPECT_EQ(Slot(i).buyed->isOn(), i == index) << "slot " << i;
    }
    EXPECT_TRUE(Slot(index).isActive);
    EXPECT_EQ(playerBody->sprite.name, "character-" + std::to_string(index));
    EXPECT_EQ(playerTrail->startColorMin, Slot(index).playerBehind[0]);
    EXPECT_EQ(playerTrail->startColorMax, Slot(index).playerBehind[1]);
  }
  // Lists the slots in ascending order, whatever order or duplicates the save file has.
  std::vector<int> Owned() const {
    std::vector<int> owned;
    for (int i = 0; i < SlotCount(); ++i) {
      if (Slot(i).isBuyed) owned.push_back(i);
    }
    return owned;
  }
  // Looks at whatever the log holds now, so a test that cares which step warned clears the log
  // just before it.
  bool Warned() const {
    for (const auto& entry : engine::Log::Entries()) {
      if (entry.level == engine::LogLevel::Warning) return true;
    }
    return false;
  }
};

TEST_F(UIShopTest, TheFirstLaunchWearsSlotZeroAndOwnsOnlyWhatTheSceneGives) {
  Frames(1);
  ExpectWorn(0);
  EXPECT_EQ(Owned(), (std::vector<int>{0}));
  EXPECT_EQ(ownedCount->text, "1/8");
  EXPECT_FALSE(SaveFile());  // created by the first shop action only
  EXPECT_FALSE(Warned());
}

TEST_F(UIShopTest, APurchaseNeedsThePriceAndNotOneDiamondLess) {
  struct Case {
    int diamonds;
    bool bought;
  };
  // Slot 3 costs 200. The refused case has to come first: both share one scene, and after a
  // purchase the slot would stay owned.
  for (const Case c : std::vector<Case>{{199, false}, {200, true}}) {
    Frames(1);
    gameManager->diamonds = c.diamonds;
    SlotButton(3).Press();
    EXPECT_EQ(Slot(3).isBuyed, c.bought) << c.diamonds;
    EXPECT_EQ(gameManager->diamonds, c.bought ? 0 : c.diamonds);
    EXPECT_EQ(SlotView(3, 1).activeSelf(), c.bought);
    // A refused press writes no file either, so the first case leaves the state of a first launch
    // for the second.
    EXPECT_EQ(SaveFile().has_value(), c.bought);
    ExpectWorn(c.bought ? 3 : 0);
  }
  EXPECT_EQ(ReopenSettings()->GetInt("Diamond"), 0);
  EXPECT_EQ(titleDiamonds->text, "0");
}

TEST_F(UIShopTest, BuyingRebuildsTheOwnedListAndChoosesTheNewCharacter) {
  WriteSave(R"({"charactersBuyed":[0,2],"characterSelected":2})");
  Frames(1);
  ExpectWorn(2);
  EXPECT_EQ(ownedCount->text, "2/8");
  EXPECT_FALSE(SlotView(2, 0).activeSelf());
  EXPECT_TRUE(SlotView(2, 1).activeSelf());

  // Slot 4 costs 350, so 355 leaves 5 in the settings and on the title.
  gameManager->diamonds = 355;
  SlotButton(4).Press();
  EXPECT_EQ(SaveFile(), R"({"charactersBuyed":[0,2,4],"characterSelected":4})");
  ExpectWorn(4);
  EXPECT_EQ(ownedCount->text, "3/8");
  EXPECT_EQ(ReopenSettings()->GetInt("Diamond"), 5);
  EXPECT_EQ(titleDiamonds->text, "5");
}

// The list is stored out of order on purpose: choosing writes [2,0] back as it was, while a
// purchase would rebuild it in slot order.
TEST_F(UIShopTest, ChoosingAnOwnedCharacterKeepsTheListAsItWas) {
  WriteSave(R"({"charactersBuyed":[2,0],"characterSelected":0})");
  Frames(1);
  gameManager->diamonds = 3;
  SlotButton(2).Press();
  EXPECT_EQ(SaveFile(), R"({"charactersBuyed":[2,0],"characterSelected":2})");
  ExpectWorn(2);
  EXPECT_EQ(gameManager->diamonds, 3);

  SlotButton(2).Press();  // the chosen one again: the same content, the same look
  EXPECT_EQ(SaveFile(), R"({"charactersBuyed":[2,0],"characterSelected":2})");
  ExpectWorn(2);
}

// The duplicate counts once, giving 2/8. Buying slot 1 for 50 then rebuilds the list from the
// owned slots, so [0,3,3] becomes [0,1,3].
TEST_F(UIShopTest, AnIndexListedTwiceIsDroppedByTheNextPurchase) {
  WriteSave(R"({"charactersBuyed":[0,3,3],"characterSelected":3})");
  Frames(1);
  EXPECT_EQ(ownedCount->text, "2/8");
  ExpectWorn(3);
  gameManager->diamonds = 50;
  SlotButton(1).Press();
  EXPECT_EQ(SaveFile(), R"({"charactersBuyed":[0,1,3],"characterSelected":1})");
}

TEST_F(UIShopTest, IndicesWithoutASlotAreIgnoredWithAWarning) {
  // With eight slots the valid indices are 0 to 7. The list goes past both ends with 9 and -1, and
  // the choice, 8, is the first index beyond the last slot.
  WriteSave(R"({"charactersBuyed":[0,9,-1,5],"characterSelected":8})");
  Frames(1);
  EXPECT_TRUE(Warned());
  EXPECT_EQ(Owned(), (std::vector<int>{0, 5}));
  ExpectWorn(0);
}

// Unlike an index without a slot, 4 is a real character. It is refused because the list lacks it,
// and the owned characters stay as they were.
TEST_F(UIShopTest, AChosenCharacterThatIsNotOwnedIsNotWorn) {
  WriteSave(R"({"charactersBuyed":[0,2],"characterSelected":4})");
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("The save file chose character 4, which it does not own; the first one is worn"));
  EXPECT_EQ(Owned(), (std::vector<int>{0, 2}));
  ExpectWorn(0);
}

TEST_F(UIShopTest, AnUnusableSaveFileIsMovedAsideAndNeverOverwritten) {
  // Each entry breaks a different rule: the syntax, the root being an object, the list being an
  // array, its elements being whole numbers, the choice being a number, and its range. The last
  // one is 2^32, which would become 0 if it were cut to 32 bits and so pass for a valid choice.
  const std::vector<std::string> contents{
      "not json",
      R"([0,2])",
      R"({"charactersBuyed":"0,2","characterSelected":2})",
      R"({"charactersBuyed":[0,1.5],"characterSelected":2})",
      R"({"charactersBuyed":[0,2],"characterSelected":"2"})",
      R"({"charactersBuyed":[0,2],"characterSelected":4294967296})",
  };
  for (const std::string& content : contents) {
    // Removes the copy of the previous round, so the comparison below can only see the file moved
    // in this one.
    std::filesystem::remove(SavePath().string() + ".corrupt");
    WriteSave(content);
    engine::Log::Clear();
    // A new manager per content keeps one round's data out of the next, so the defaults checked
    // below are not leftovers.
    auto& saveManager = scene->CreateObject("save").AddComponent<game::SaveManager>();
    saveManager.Load();
    EXPECT_TRUE(Warned()) << content;
    EXPECT_TRUE(saveManager.buySave.charactersBuyed.empty()) << content;
    EXPECT_EQ(saveManager.buySave.characterSelected, 0) << content;
    EXPECT_FALSE(SaveFile()) << content;
    EXPECT_EQ(Read(SavePath().string() + ".corrupt"), content);
  }
}

TEST_F(UIShopTest, AMissingMemberTakesItsDefaultAndWhatIsThereIsKept) {
  struct Case {
    std::string content;
    std::vector<int32_t> owned;
    int32_t chosen;
  };
  const std::vector<Case> cases{
      {R"({"charactersBuyed":[0,2,5]})", {0, 2, 5}, 0},
      {R"({"characterSelected":3})", {}, 3},
      {R"({})", {}, 0},
  };
  for (const Case& c : cases) {
    WriteSave(c.content);
    engine::Log::Clear();
    auto& saveManager = scene->CreateObject("save").AddComponent<game::SaveManager>();
    saveManager.Load();
    EXPECT_FALSE(Warned()) << c.content;
    EXPECT_EQ(saveManager.buySave.charactersBuyed, c.owned) << c.content;
    EXPECT_EQ(saveManager.buySave.characterSelected, c.chosen) << c.content;
    // A missing member is not damage, so the file stays in place with the same bytes.
    EXPECT_EQ(SaveFile(), c.content);
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt")) << c.content;
  }
}

// The same content seen through the shop: the three characters are owned, and the missing choice
// falls back to slot 0.
TEST_F(UIShopTest, ASaveWithoutTheChoiceStillOwnsItsCharacters) {
  WriteSave(R"({"charactersBuyed":[0,2,5]})");
  Frames(1);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(ownedCount->text, "3/8");
  ExpectWorn(0);
}

TEST_F(UIShopTest, AfterACorruptFileTheShopStartsFromItsDefaultsAndSavesAfresh) {
  WriteSave("{\"charactersBuyed\":[0,2");
  Frames(1);
  ExpectWorn(0);
  EXPECT_EQ(Owned(), (std::vector<int>{0}));
  // The new save is built from the defaults plus slot 1. The broken text stays in the moved file
  // and is not merged in.
  gameManager->diamonds = 50;
  SlotButton(1).Press();
  EXPECT_EQ(SaveFile(), R"({"charactersBuyed":[0,1],"characterSelected":1})");
  EXPECT_EQ(Read(SavePath().string() + ".corrupt"), "{\"charactersBuyed\":[0,2");
}

TEST_F(UIShopTest, AnUnreadableSaveFileIsMovedAside) {
  std::filesystem::create_directory(SavePath());  // exists, but reading it fails
  Frames(1);
  EXPECT_TRUE(Warned());
  ExpectWorn(0);
  // The move works on whatever stands at the path, here a directory, and frees the name for a
  // later save.
  EXPECT_TRUE(std::filesystem::is_directory(SavePath().string() + ".corrupt"));
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(UIShopTest, AFailedWriteIsLoggedAndKeepsThePreviousFile) {
  const std::string before = R"({"charactersBuyed":[0,2],"characterSelected":0})";
  WriteSave(before);
  Frames(1);
  // Cleared after loading, so the warning below must come from the failed write.
  engine::Log::Clear();
  engine::SetAtomicWriteFaultForTesting(true);
  // Slot 2 is already owned, so this press only changes the choice. The file keeps 0 while the
  // figure wears 2.
  SlotButton(2).Press();
  EXPECT_TRUE(Warned());
  EXPECT_EQ(SaveFile(), before);
  ExpectWorn(2);  // the game goes on with the choice in memory
}

}  // namespace
