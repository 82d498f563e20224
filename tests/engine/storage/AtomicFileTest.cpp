/*
 * Exercises atomic writing, bounded reading, temporary clean-up and the moving aside of corrupt
 * files on real paths under folder. Most tests put something awkward on the disk, make one call,
 * then compare the result, the logged warnings and the complete list of names in the folder.
 * Because that list is compared whole, a leftover temporary fails a test as surely as wrong
 * content does, and folder has to be empty when a test begins. The parameterised reader test runs
 * one body over a table of things that may sit at the path.
 */
#include "engine/storage/AtomicFile.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>

#include "engine/storage/StorageTest.hpp"

namespace {

using AtomicFileTest = StorageTest;
using Status = engine::FileContent::Status;

// A throwaway write skips the syncs to the disk but replaces the file all the same.
TEST_F(AtomicFileTest, ReplacesContentExactlyAndLeavesNoTemporary) {
  for (const auto durability : {engine::Durability::Durable, engine::Durability::Throwaway}) {
    const auto file = folder / "scores.bin";
    // The explicit length keeps all eight bytes: five letters, a zero, 0xff and a newline. Built
    // from the literal alone, the string would end at the zero and hold just "first".
    const std::string binary("first\0\xff\n", 8);

    ASSERT_TRUE(engine::WriteFileAtomically(file, binary, durability));
    EXPECT_EQ(ReadText(file), binary);
    // One byte replaces eight, so a writer that reused the old file without truncating it would
    // leave a visible tail.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "2", durability));
    EXPECT_EQ(ReadText(file), "2");

    EXPECT_EQ(FileNames(), std::set<std::string>{"scores.bin"});
    EXPECT_FALSE(AnyWarning());
  }
}

TEST_F(AtomicFileTest, FolderThatCannotBeWrittenFailsWithWarningAndChangesNothing) {
  const auto blocker = folder / "blocker";
  WriteText(blocker, "a regular file");
  // A path below a regular file cannot be opened by anyone. Unlike a folder with its write
  // permission removed, this also fails when the tests run as root.
  const auto file = blocker / "settings.json";

  EXPECT_FALSE(engine::WriteFileAtomically(file, "{}"));

  EXPECT_TRUE(WarnedAbout(file.string()));
  // The browser's in-memory files give another reason for the same refusal.
#ifndef __EMSCRIPTEN__
  EXPECT_TRUE(WarnedAbout("Not a directory"));
#endif
  EXPECT_EQ(ReadText(blocker), "a regular file");
  EXPECT_EQ(FileNames(), std::set<std::string>{"blocker"});
}

TEST_F(AtomicFileTest, FailedRenameRemovesTemporaryAndKeepsTarget) {
  // A non-empty folder cannot be renamed over, so the last step fails after the temporary exists.
  const auto target = folder / "settings.json";
  std::filesystem::create_directory(target);
  // The entry inside makes the folder non-empty, which is what rename refuses to replace, and it
  // later shows that the folder was left alone.
  WriteText(target / "inside", "kept");

  EXPECT_FALSE(engine::WriteFileAtomically(target, "{}"));

  EXPECT_TRUE(WarnedAbout(target.string()));
  // The temporary is created beside its target, so one that was not cleaned up would appear here
  // as a second name.
  EXPECT_EQ(FileNames(), std::set<std::string>{"settings.json"});
  EXPECT_EQ(ReadText(target / "inside"), "kept");
}

TEST_F(AtomicFileTest, CrashBeforeRenameKeepsOldFileAndLeavesATemporaryOfAFreshNameEachTime) {
  const auto file = folder / "settings.json";
  ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));

  // While this switch is on, a write leaves its finished temporary behind and returns false
  // without renaming it. It stays on for both calls below.
  engine::SetAtomicWriteFaultForTesting(true);
  EXPECT_FALSE(engine::WriteFileAtomically(file, "new"));
  EXPECT_FALSE(engine::WriteFileAtomically(file, "newer"));

  EXPECT_EQ(ReadText(file), "old");
  std::set<std::string> names = FileNames();
  // The target plus one temporary for each failed write. Had the second write reused the first
  // one's name, there would be two files.
  ASSERT_EQ(names.size(), 3u);
  names.erase("settings.json");
  // Named after the file and this process, then ten random letters or digits.
  const std::string prefix = ".settings.json.tmp." + std::to_string(getpid()) + ".";
  std::set<std::string> contents;
  for (const std::string& temporary : names) {
    // substr throws when its start lies past the end, so the start is clamped. A name shorter than
    // the prefix then yields an empty suffix and fails the length check with its name printed,
    // instead of ending the test with an exception.
    const std::string suffix = temporary.substr(std::min(prefix.size(), temporary.size()));
    EXPECT_TRUE(temporary.starts_with(prefix) && suffix.size() == 10 &&
                std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::isalnum(c) != 0; }))
        << temporary;
    contents.insert(ReadText(folder / temporary));
  }
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ(contents, (std::set<std::string>{"new", "newer"}));
}

TEST_F(AtomicFileTest, ALinkPlantedWhereTheTemporaryUsedToBeRedirectsNothing) {
  const auto file = folder / "settings.json";
  const auto victim = folder / "victim";
  WriteText(victim, "precious");
  // The planted name has the right process id but no random part. A writer that opened this path
  // would follow the link and put its text into victim.
  std::filesystem::create_symlink(victim, folder / (".settings.json.tmp." + std::to_string(getpid())));

  ASSERT_TRUE(engine::WriteFileAtomically(file, "{}"));

  EXPECT_EQ(ReadText(file), "{}");
  EXPECT_EQ(ReadText(victim), "precious");
  // Renaming a link moves the link itself, so the content check alone could pass while file
  // pointed at victim.
  EXPECT_FALSE(std::filesystem::is_symlink(file));
}

// A file written in pieces appears whole at the commit and not before; one dropped uncommitted
// leaves the old file and no temporary.
TEST_F(AtomicFileTest, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted) {
  const auto file = folder / "film.png";
  WriteText(file, "old");
  {
    // The inner scope destroys this writer before the checks that follow, and its destructor is
    // what removes the uncommitted temporary.
    engine::AtomicFileWriter dropped(file);
    ASSERT_TRUE(dropped.Append("never seen"));
  }
  EXPECT_EQ(ReadText(file), "old");
  EXPECT_EQ(FileNames(), std::set<std::string>{"film.png"});

  engine::AtomicFileWriter writer(file);
  ASSERT_TRUE(writer.Append("count=0;"));
  ASSERT_TRUE(writer.Append("frames"));
  // Offset 6 is the "0" in "count=0;", counting from zero. One byte is replaced in place after
  // "frames" was appended, so the length stays the same and the result is "count=2;frames".
  ASSERT_TRUE(writer.Overwrite(6, "2"));
  EXPECT_EQ(ReadText(file), "old");
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadText(file), "count=2;frames");
  EXPECT_FALSE(writer.Commit()) << "a file is committed once";
  EXPECT_EQ(FileNames(), std::set<std::string>{"film.png"});
}

// Renaming over any of these would replace it with a plain file; a regular file and a link to one
// may be replaced.
TEST_F(AtomicFileTest, OnlyAPlainFileOrANewPathMayBeReplaced) {
  WriteText(folder / "plain", "");
  std::filesystem::create_symlink(folder / "plain", folder / "link-to-plain");
  std::filesystem::create_directory(folder / "folder");
  // Links are judged by what they lead to: this one ends at a device and is refused, while the
  // link to plain is accepted.
  std::filesystem::create_symlink("/dev/null", folder / "link-to-device");
  EXPECT_TRUE(engine::IsPlainFileOrNew(folder / "plain"));
  EXPECT_TRUE(engine::IsPlainFileOrNew(folder / "link-to-plain"));
  EXPECT_TRUE(engine::IsPlainFileOrNew(folder / "new"));
  EXPECT_FALSE(engine::IsPlainFileOrNew(folder / "folder"));
  EXPECT_FALSE(engine::IsPlainFileOrNew(folder / "link-to-device"));
  EXPECT_FALSE(engine::IsPlainFileOrNew("/dev/null"));
}

// Small enough to test the edge exactly: a file of 64 bytes is read, one of 65 is too large.
constexpr size_t kLimit = 64;

// One thing that can sit at the path, with the status the reader must return for it and whether
// the log must name the file.
struct ReadCase {
  const char* name;
  // Receives the path that will be read and puts the file, link, folder or pipe there. The Missing
  // case leaves it untouched.
  std::function<void(const std::filesystem::path& file)> make;
  Status status;
  bool warns;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages,
  // where it would otherwise dump the raw bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class ReadFileUpToTest : public StorageTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadFileUpToTest, ReadsWhatFitsAndSaysWhyNotOtherwise) {
#ifdef __EMSCRIPTEN__
  const std::string name = GetParam().name;
  // These strings have to match the names in the table below. A case renamed there would no longer
  // be skipped here.
  if (name == "EndlessDevice" || name == "PipeWithNoWriter") {
    GTEST_SKIP() << "the WebAssembly build's in-memory files have no endless device and no named pipe";
  }
#endif
  const auto file = folder / "settings.json";
  GetParam().make(file);

  const engine::FileContent content = engine::ReadFileUpTo(file, kLimit);

  EXPECT_EQ(content.status, GetParam().status);
  // ReadText runs just when the read succeeded. Calling it for the other cases could block on the
  // pipe or never finish on the endless device.
  EXPECT_EQ(content.bytes, content.status == Status::kRead ? ReadText(file) : "");
  EXPECT_EQ(WarnedAbout(file.string()), GetParam().warns);
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before anything
// reads the file. A size of 0 still creates the file.
void Fill(const std::filesystem::path& file, size_t size) { std::ofstream(file) << std::string(size, 'x'); }

// A file that is missing or too large is an expected answer and stays quiet, while an unreadable
// one warns. The pipe case also guards against hanging, since an ordinary open for reading waits
// until a writer appears. The last argument turns each name into part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileUpToTest,
    ::testing::Values(ReadCase{"Missing", [](const auto&) {}, Status::kMissing, false},
                      ReadCase{"Empty", [](const auto& f) { Fill(f, 0); }, Status::kRead, false},
                      ReadCase{"AtTheLimit", [](const auto& f) { Fill(f, kLimit); }, Status::kRead, false},
                      ReadCase{"OneByteOver", [](const auto& f) { Fill(f, kLimit + 1); }, Status::kTooLarge, false},
                      ReadCase{"LinkToARegularFile",
                               [](const auto& f) {
                                 Fill(f.string() + ".real", 3);
                                 std::filesystem::create_symlink(f.string() + ".real", f);
                               },
                               Status::kRead, false},
                      ReadCase{"Folder", [](const auto& f) { std::filesystem::create_directory(f); },
                               Status::kUnreadable, true},
                      ReadCase{"EndlessDevice", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
                               Status::kUnreadable, true},
                      ReadCase{"PipeWithNoWriter", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                               Status::kUnreadable, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AtomicFileTest, APathThroughARegularFileIsJustMissing) {
  WriteText(folder / "blocker", "");
  // For reading, a parent that is not a folder means there is no such file, without a warning.
  // Writing to the same kind of path warns.
  EXPECT_EQ(engine::ReadFileUpTo(folder / "blocker" / "settings.json", kLimit).status, Status::kMissing);
  EXPECT_FALSE(AnyWarning());
}

TEST_F(AtomicFileTest, OnlyTemporariesOfTheFileWhoseWriterIsGoneAreRemoved) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a WebAssembly program is the only process it can see, so it cannot tell a writer that is gone";
#endif
  // No process can have this id: it is above the largest the kernel hands out.
  const std::string gone = std::to_string(std::numeric_limits<pid_t>::max());
  const std::string ours = std::to_string(getpid());
  // Each of these must go. The random part has exactly ten characters, which is why the link's
  // name ends in the clipped "linktovict".
  const std::string removed[] = {
      ".settings.json.tmp." + gone,                  // as earlier versions named them
      ".settings.json.tmp." + gone + ".Ab3dEf9hIj",  // as they are named now
      ".settings.json.tmp." + ours + ".0000000000",  // this process writes one file at a time
      ".settings.json.tmp." + gone + ".linktovict",  // a link goes, not what it points at
  };
  // Near misses that must stay: a random part that is too short or has something after it, an id
  // with a letter attached, ids that cannot name a single process, another file's temporary, and a
  // name without the leading dot.
  const std::string kept[] = {
      "settings.json",
      "victim",
      ".settings.json.tmp.1.Ab3dEf9hIj",  // its writer still runs
      ".settings.json.tmp." + gone + ".short",
      ".settings.json.tmp." + gone + ".Ab3dEf9hIj.bak",
      ".settings.json.tmp." + gone + "x",
      ".settings.json.tmp.0",
      ".settings.json.tmp.-5",
      ".settings.json.tmp.",
      ".BuySave.json.tmp." + gone,
      "settings.json.tmp." + gone,
  };
  WriteText(folder / "victim", "precious");
  for (const std::string& name : kept) {
    // victim already holds "precious", and writing its name into it would spoil the later check
    // that the link was not followed.
    if (name != "victim") WriteText(folder / name, name);
  }
  for (const std::string& name : removed) {
    if (name.ends_with("linktovict")) {
      std::filesystem::create_symlink(folder / "victim", folder / name);
    } else {
      WriteText(folder / name, name);
    }
  }
  // "folderlike" has ten characters, so this name passes as a temporary in every respect and is
  // kept because it is a folder.
  const std::string folderNamedLikeOne = ".settings.json.tmp." + gone + ".folderlike";
  std::filesystem::create_directory(folder / folderNamedLikeOne);

  // Four is the number of entries in removed. The folder is neither deleted nor counted.
  EXPECT_EQ(engine::RemoveStaleTemporaries(folder / "settings.json"), 4);

  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert(folderNamedLikeOne);
  EXPECT_EQ(FileNames(), expected);
  EXPECT_EQ(ReadText(folder / "victim"), "precious");
  EXPECT_FALSE(AnyWarning());
}

TEST_F(AtomicFileTest, RemovingStaleTemporariesBesideAFolderThatIsNotThereIsQuiet) {
  WriteText(folder / "blocker", "");
  EXPECT_EQ(engine::RemoveStaleTemporaries(folder / "missing" / "settings.json"), 0);
  EXPECT_EQ(engine::RemoveStaleTemporaries(folder / "blocker" / "settings.json"), 0);
  EXPECT_FALSE(AnyWarning());
}

TEST_F(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierCorruptCopy) {
  const auto file = folder / "settings.json";
  // The order matters, because each round leaves the copy that the next must avoid: with
  // ".corrupt" taken the second goes to ".corrupt.1", and the third to ".corrupt.2".
  for (const std::string suffix : {".corrupt", ".corrupt.1", ".corrupt.2"}) {
    SCOPED_TRACE(suffix);
    // Without clearing, a warning from an earlier round would still be in the log during this one.
    engine::Log::Clear();
    WriteText(file, "bad" + suffix);

    ASSERT_TRUE(engine::MoveAsideCorrupt(file));

    EXPECT_FALSE(std::filesystem::exists(file));
    // The closing quote ends the match, so a message about ".corrupt.1" cannot satisfy the round
    // that expects ".corrupt".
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
