/*
 * Checks that integer settings survive from one SettingsStore to the next through settings.json,
 * and that a damaged, oversized or unwritable file never costs the player what was there. A
 * typical test fills the file by hand or through one store, opens another store on the same path
 * as the next start of the game would, and compares values, warnings and the names in the folder.
 * Opening a store loads the file, clears stale temporaries and moves an unusable file aside, while
 * SetInt saves at once.
 */
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/object/Scene.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/storage/StorageTest.hpp"

namespace {

using engine::SettingsStore;

class SettingsStoreTest : public StorageTest {
 protected:
  // The same name a Scene uses inside its data folder, which the scene test below relies on.
  std::filesystem::path File() const { return folder / "settings.json"; }
};

TEST_F(SettingsStoreTest, ValuesSurviveReload) {
  {
    SettingsStore store(File());
    store.SetInt("best", 10);
    store.SetInt("best", 420);
    store.SetInt("lowest", std::numeric_limits<int32_t>::min());
    store.SetInt("highest", std::numeric_limits<int32_t>::max());
    store.SetInt("zero", 0);
  }
  SettingsStore reloaded(File());

  EXPECT_EQ(reloaded.GetInt("best"), 420);
  EXPECT_EQ(reloaded.GetInt("lowest"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reloaded.GetInt("highest"), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(reloaded.HasKey("zero"));
  // The default of 5 differs from the stored value, so a store that took zero for absent would be
  // caught.
  EXPECT_EQ(reloaded.GetInt("zero", 5), 0);
  EXPECT_FALSE(AnyWarning());
}

TEST_F(SettingsStoreTest, MissingFileIsAQuietEmptyStoreThatAnswersDefaults) {
  SettingsStore store(File());

  EXPECT_FALSE(store.HasKey("best"));
  EXPECT_EQ(store.GetInt("best"), 0);
  EXPECT_EQ(store.GetInt("best", -7), -7);
  EXPECT_FALSE(AnyWarning());
  EXPECT_FALSE(std::filesystem::exists(File())) << "only a change should create the file";
}

TEST_F(SettingsStoreTest, DeleteAllSurvivesReload) {
  {
    SettingsStore store(File());
    store.SetInt("best", 99);
    store.SetInt("sound", 1);
    // Both keys were already saved by their SetInt calls, so the reload shows that the deletion
    // itself reached the file.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("best"));
  }
  SettingsStore reloaded(File());

  EXPECT_FALSE(reloaded.HasKey("best"));
  EXPECT_FALSE(reloaded.HasKey("sound"));
  EXPECT_FALSE(AnyWarning());
}

TEST_F(SettingsStoreTest, CrashBetweenWriteAndRenameKeepsTheLastSavedValues) {
  {
    SettingsStore store(File());
    store.SetInt("best", 10);
    engine::SetAtomicWriteFaultForTesting(true);
    // Each of these two calls tries to save and stops before the rename, leaving its own
    // temporary.
    store.SetInt("best", 20);
    store.SetInt("sound", 0);
  }
  engine::SetAtomicWriteFaultForTesting(false);
  // The saved file plus one temporary for each of the two failed saves.
  ASSERT_EQ(FileNames().size(), 3u) << "each crashed write should leave its temporary behind";

  SettingsStore afterCrash(File());
  EXPECT_EQ(afterCrash.GetInt("best"), 10);
  EXPECT_FALSE(afterCrash.HasKey("sound"));
  EXPECT_FALSE(AnyWarning());
  // The temporaries carry this very process's id, yet they are removed, because opening a store
  // treats its own process's leftovers as stale too.
  EXPECT_EQ(FileNames(), std::set<std::string>{"settings.json"}) << "the next start clears what the crash left";

  afterCrash.SetInt("best", 30);
  EXPECT_EQ(SettingsStore(File()).GetInt("best"), 30);
}

TEST_F(SettingsStoreTest, SecondCorruptFileDoesNotOverwriteTheFirst) {
  WriteText(File(), "first garbage");
  // This short-lived store moves the first garbage aside when it opens and then saves a good file,
  // which the next line replaces with new garbage.
  SettingsStore(File()).SetInt("best", 1);
  WriteText(File(), "second garbage");
  SettingsStore store(File());

  EXPECT_FALSE(store.HasKey("best"));
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), "first garbage");
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt.1"), "second garbage");
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
  // A folder where the file should be: it exists but reading it fails.
  std::filesystem::create_directory(File());
  // Proves after the move that the whole folder was renamed with its content, not deleted or
  // emptied.
  WriteText(File() / "inside", "kept");

  SettingsStore store(File());
  store.SetInt("best", 5);

  EXPECT_TRUE(WarnedAbout("Settings file '" + File().string() + "' is unusable"));
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt" / "inside"), "kept");
  EXPECT_EQ(SettingsStore(File()).GetInt("best"), 5);
}

TEST_F(SettingsStoreTest, FolderThatCannotBeWrittenFailsToSaveAndChangesNothing) {
  const auto blocker = folder / "blocker";
  WriteText(blocker, "a regular file");
  SettingsStore store(blocker / "settings.json");
  // Loading through a regular file counts as a missing file, so opening is quiet. The trouble
  // shows at the first save.
  EXPECT_FALSE(AnyWarning());

  store.SetInt("best", 3);

  EXPECT_TRUE(WarnedAbout((blocker / "settings.json").string()));
  // SetInt reports a failed save through the log, and Save through its result.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.GetInt("best"), 3) << "the value still counts for this run";
  EXPECT_EQ(ReadText(blocker), "a regular file");
  EXPECT_EQ(FileNames(), std::set<std::string>{"blocker"});
}

TEST_F(SettingsStoreTest, FileThatCouldNotBeMovedAsideIsNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root can rename inside a read-only folder";
  WriteText(File(), "unknown content");
  // Renaming needs write permission on the folder, so the store can read the bad file but cannot
  // move it aside.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  SettingsStore store(File());
  // Permission comes back before the first SetInt. A save could now succeed as far as the system
  // is concerned, so the unchanged file shows that the store itself refuses to write.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  store.SetInt("best", 1);

  EXPECT_TRUE(WarnedAbout("Could not move corrupt '" + File().string() + "'"));
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadText(File()), "unknown content");
}

TEST_F(SettingsStoreTest, ASceneKeepsItsSettingsInItsDataFolderOrNowhere) {
  {
    engine::PlatformPorts ports;
    ports.dataFolder = folder;
    engine::Scene scene(ports);
    scene.settings().SetInt("HighScore", 7);
  }
  EXPECT_EQ(SettingsStore(File()).GetInt("HighScore"), 7);

  // With no data folder the settings live in memory. The 9 set here can be read back, but the file
  // keeps the 7 from the first scene.
  engine::Scene withoutFolder;
  withoutFolder.settings().SetInt("HighScore", 9);
  EXPECT_EQ(withoutFolder.settings().GetInt("HighScore"), 9) << "kept for the session";
  EXPECT_EQ(SettingsStore(File()).GetInt("HighScore"), 7);
  EXPECT_FALSE(AnyWarning());
}

TEST_F(SettingsStoreTest, AFileLargerThanAStateFileMayBeIsSetAsideUnreadAndOneAtTheLimitIsRead) {
  std::string atLimit = R"({"best": 4})";
  // Trailing spaces are valid JSON whitespace, so the text grows to exactly the limit without
  // changing its meaning.
  atLimit.resize(engine::StateFile::kMaxBytes, ' ');
  WriteText(File(), atLimit);
  EXPECT_EQ(SettingsStore(File()).GetInt("best"), 4);
  EXPECT_FALSE(AnyWarning());

  // One byte more, and still valid JSON, so size is the sole reason to reject it.
  const std::string oversized = atLimit + " ";
  WriteText(File(), oversized);
  SettingsStore store(File());

  EXPECT_FALSE(store.HasKey("best"));
  EXPECT_TRUE(WarnedAbout("Settings file '" + File().string() + "' is unusable (it is larger than the 1024 KiB"));
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), oversized);
  store.SetInt("best", 5);
  EXPECT_EQ(SettingsStore(File()).GetInt("best"), 5);
}

TEST_F(SettingsStoreTest, SettingsTooLargeForTheNextStartAreNotWritten) {
  SettingsStore store(File());
  store.SetInt("best", 1);
  // The key alone fills the limit, so with its quotes and value the file would be too large for
  // the next start to load, and all settings would be set aside.
  store.SetInt(std::string(engine::StateFile::kMaxBytes, 'k'), 2);

  EXPECT_TRUE(WarnedAbout("are more than the next start would read"));
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(SettingsStore(File()).HasKey(std::string(engine::StateFile::kMaxBytes, 'k')));
  // The refused save leaves the previous file in place, so the earlier value is still there.
  EXPECT_EQ(SettingsStore(File()).GetInt("best"), 1);
}

// The complete bytes of a settings file that cannot be used at all, as opposed to one with a
// single bad value.
struct CorruptCase {
  const char* name;
  std::string bytes;

  friend void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }
};

class CorruptSettingsFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettingsFileTest, IsMovedAsideWithWarningAndStoreStartsEmpty) {
  const std::string& bytes = GetParam().bytes;
  WriteText(File(), bytes);

  SettingsStore store(File());

  EXPECT_FALSE(store.HasKey("best"));
  EXPECT_TRUE(WarnedAbout("Settings file '" + File().string() + "' is unusable"));
  EXPECT_TRUE(WarnedAbout("aside to '" + File().string() + ".corrupt'"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), bytes);

  store.SetInt("best", 8);
  EXPECT_EQ(SettingsStore(File()).GetInt("best"), 8);
  // Saving again must not touch the copy that was set aside.
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), bytes);
}

// The garbage needs its explicit length of 7 because it begins with a zero byte, without which the
// string would be empty. The array, number and string are valid JSON but not objects, so parsing
// without error is not enough. An empty file is corrupt, whereas a missing one is normal.
INSTANTIATE_TEST_SUITE_P(Settings, CorruptSettingsFileTest,
                         ::testing::Values(CorruptCase{"Garbage", std::string("\x00\xff{best", 7)},
                                           CorruptCase{"Empty", ""}, CorruptCase{"TruncatedObject", R"({"best": 12)"},
                                           CorruptCase{"Array", "[1, 2, 3]"}, CorruptCase{"Number", "12"},
                                           CorruptCase{"String", R"("best")"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A well-formed settings file in which one value is not a 32-bit integer.
struct BadValueCase {
  const char* name;
  const char* value;  // the JSON text of HighScore's value
  const char* flaw;   // what the warning says it is

  friend void PrintTo(const BadValueCase& c, std::ostream* out) { *out << c.name; }
};

class SettingsFileWithABadValueTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadValueCase> {
 protected:
  std::string FileText() const {
    // The bad value sits between two good ones, so a loader that stopped at it would lose Sound.
    // For the Fraction case the text is {"Diamond": 250, "HighScore": 1.5, "Sound": -3}.
    return std::string(R"({"Diamond": 250, "HighScore": )") + GetParam().value + R"(, "Sound": -3})";
  }
};

TEST_P(SettingsFileWithABadValueTest, KeepsTheOtherValuesAndDefaultsThatOneNamingIt) {
  WriteText(File(), FileText());

  SettingsStore store(File());

  EXPECT_EQ(store.GetInt("Diamond"), 250);
  EXPECT_EQ(store.GetInt("Sound"), -3);
  EXPECT_FALSE(store.HasKey("HighScore"));
  // A default other than 0 shows that the caller's default is used, not a zero made from the bad
  // value.
  EXPECT_EQ(store.GetInt("HighScore", 7), 7);
  EXPECT_TRUE(WarnedAbout("Settings file '" + File().string() + "': \"HighScore\" is not a 32-bit integer (" +
                          GetParam().flaw + "); the game uses its default"));
  EXPECT_EQ(FileNames(), std::set<std::string>{"settings.json"}) << "nothing is set aside";
}

TEST_P(SettingsFileWithABadValueTest, KeepsTheBadValueInTheFileUntilTheGameSetsIt) {
  WriteText(File(), FileText());
  SettingsStore store(File());

  store.SetInt("Diamond", 260);
  // Parsed values are compared, so spacing and key order do not matter. The bad HighScore is part
  // of the comparison and must come through the save unchanged.
  nlohmann::json expected = nlohmann::json::parse(FileText());
  expected["Diamond"] = 260;
  EXPECT_EQ(nlohmann::json::parse(ReadText(File())), expected);

  // A proper value replaces the bad one, and the reload then finds both.
  store.SetInt("HighScore", 40);
  SettingsStore reloaded(File());
  EXPECT_EQ(reloaded.GetInt("HighScore"), 40);
  EXPECT_EQ(reloaded.GetInt("Diamond"), 260);
}

// The two Int32 cases lie one step outside the range at either end. Huge is 2 to the power of 64,
// which the JSON library can hold only as a floating-point number, just like 12.0. The two still
// need different messages, so the number's type alone cannot decide which flaw is reported.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsFileWithABadValueTest,
                         ::testing::Values(BadValueCase{"String", R"("12")", "it is a string"},
                                           BadValueCase{"Fraction", "1.5", "it is not written as a whole number"},
                                           BadValueCase{"WholeFraction", "12.0", "it is not written as a whole number"},
                                           BadValueCase{"Object", R"({"best": 12})", "it is an object"},
                                           BadValueCase{"List", "[12]", "it is a list"},
                                           BadValueCase{"Boolean", "true", "it is true or false"},
                                           BadValueCase{"Null", "null", "it is null"},
                                           BadValueCase{"AboveInt32", "2147483648", "it is outside the 32-bit range"},
                                           BadValueCase{"BelowInt32", "-2147483649", "it is outside the 32-bit range"},
                                           BadValueCase{"Huge", "18446744073709551616",
                                                        "it is outside the 32-bit range"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
