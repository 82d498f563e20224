#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/StorageTest.hpp"

namespace {

using AtomicFileTest = StorageTest;

TEST_F(AtomicFileTest, ReplacesContentExactlyAndLeavesNoTemporary) {
  const auto file = folder / "scores.bin";
  const std::string binary("first\0\xff\n", 8);

  ASSERT_TRUE(engine::WriteFileAtomically(file, binary));
  EXPECT_EQ(engine::ReadWholeFile(file), binary);
  ASSERT_TRUE(engine::WriteFileAtomically(file, "2"));
  EXPECT_EQ(engine::ReadWholeFile(file), "2");

  EXPECT_EQ(FileNames(), std::set<std::string>{"scores.bin"});
  EXPECT_FALSE(AnyWarning());
}

TEST_F(AtomicFileTest, FolderThatCannotBeWrittenFailsWithWarningAndChangesNothing) {
  const auto blocker = folder / "blocker";
  WriteText(blocker, "a regular file");
  const auto file = blocker / "settings.json";

  EXPECT_FALSE(engine::WriteFileAtomically(file, "{}"));

  EXPECT_TRUE(WarnedAbout(file.string()));
  EXPECT_TRUE(WarnedAbout("Not a directory"));
  EXPECT_EQ(ReadText(blocker), "a regular file");
  EXPECT_EQ(FileNames(), std::set<std::string>{"blocker"});
}

TEST_F(AtomicFileTest, FailedRenameRemovesTemporaryAndKeepsTarget) {
  // A non-empty folder cannot be renamed over, so the last step fails after the temporary exists.
  const auto target = folder / "settings.json";
  std::filesystem::create_directory(target);
  WriteText(target / "inside", "kept");

  EXPECT_FALSE(engine::WriteFileAtomically(target, "{}"));

  EXPECT_TRUE(WarnedAbout(target.string()));
  EXPECT_EQ(FileNames(), std::set<std::string>{"settings.json"});
  EXPECT_EQ(ReadText(target / "inside"), "kept");
}

TEST_F(AtomicFileTest, CrashBeforeRenameKeepsOldFileAndLeavesTemporary) {
  const auto file = folder / "settings.json";
  ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));

  engine::SetAtomicWriteFaultForTesting(true);
  EXPECT_FALSE(engine::WriteFileAtomically(file, "new"));

  EXPECT_EQ(ReadText(file), "old");
  std::set<std::string> names = FileNames();
  ASSERT_EQ(names.size(), 2u);
  names.erase("settings.json");
  const std::string temporary = *names.begin();
  EXPECT_TRUE(temporary.starts_with(".settings.json.tmp.")) << temporary;
  EXPECT_EQ(ReadText(folder / temporary), "new");
}

TEST_F(AtomicFileTest, ReadingMissingFileIsQuietButUnreadableFileWarns) {
  WriteText(folder / "blocker", "");

  EXPECT_EQ(engine::ReadWholeFile(folder / "missing"), std::nullopt);
  EXPECT_EQ(engine::ReadWholeFile(folder / "blocker" / "missing"), std::nullopt);
  EXPECT_FALSE(AnyWarning());

  EXPECT_EQ(engine::ReadWholeFile(folder), std::nullopt);
  EXPECT_TRUE(WarnedAbout(folder.string()));
}

TEST_F(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierCorruptCopy) {
  const auto file = folder / "settings.json";
  for (const std::string suffix : {".corrupt", ".corrupt.1", ".corrupt.2"}) {
    SCOPED_TRACE(suffix);
    engine::Log::Clear();
    WriteText(file, "bad" + suffix);

    ASSERT_TRUE(engine::MoveAsideCorrupt(file));

    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(WarnedAbout(file.string() + "' aside to '" + file.string() + suffix + "'"));
  }
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt"), "bad.corrupt");
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt.1"), "bad.corrupt.1");
  EXPECT_EQ(ReadText(folder / "settings.json.corrupt.2"), "bad.corrupt.2");
}

TEST_F(AtomicFileTest, MovingAsideAMissingFileFailsWithWarning) {
  EXPECT_FALSE(engine::MoveAsideCorrupt(folder / "missing"));
  EXPECT_TRUE(WarnedAbout((folder / "missing").string()));
  EXPECT_TRUE(FileNames().empty());
}

}  // namespace
