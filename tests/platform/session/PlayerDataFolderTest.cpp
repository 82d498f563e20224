/*
 * Checks how the player's data folder is chosen: FLIPSTEP_DATA_DIR as it stands, then flipstep
 * under XDG_DATA_HOME, then .local/share/flipstep under HOME. The lookup is passed in as a
 * function, so the values come from the tests and not from the process. A chosen folder must also
 * exist afterwards, and one that cannot be made is still returned, with a warning.
 */
#include <map>
#include <optional>
#include <string>

#include "engine/storage/StorageTest.hpp"
#include "platform/session/PlayerDataFolder.hpp"

namespace {

using PlayerDataFolderTest = StorageTest;
using platform::session::PlayerDataFolder;

// Paths starting with '@' are made relative to the test's folder; nullopt leaves the variable unset.
struct ResolutionCase {
  const char* name;
  std::optional<std::string> flipstepDataDir;
  std::optional<std::string> xdgDataHome;
  std::string expected;
};

TEST_F(PlayerDataFolderTest, ResolvesInOrderAndCreatesTheFolder) {
  const ResolutionCase cases[] = {
      {"own variable wins", "@own/data", "@xdg", "@own/data"},
      {"empty own variable is ignored", "", "@xdg", "@xdg/flipstep"},
      {"xdg when own is unset", std::nullopt, "@xdg", "@xdg/flipstep"},
      {"relative xdg is ignored", std::nullopt, "relative/xdg", "@home/.local/share/flipstep"},
      {"empty xdg is ignored", std::nullopt, "", "@home/.local/share/flipstep"},
      {"home when nothing else is set", std::nullopt, std::nullopt, "@home/.local/share/flipstep"},
  };
  // With the marker, "@own/data" becomes own/data inside the test's folder; an unset, empty or
  // relative value passes through unchanged.
  auto resolve = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
    if (!value || !value->starts_with('@')) return value;
    return (folder / value->substr(1)).string();
  };
  for (const ResolutionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<std::string, std::optional<std::string>> variables = {
        {"FLIPSTEP_DATA_DIR", resolve(c.flipstepDataDir)},
        {"XDG_DATA_HOME", resolve(c.xdgDataHome)},
        {"HOME", (folder / "home").string()}};
    // map::at throws for a variable the table lacks, so a new lookup in PlayerDataFolder needs an
    // entry here.
    const auto environment = [&](const char* name) { return variables.at(name); };
    engine::Log::Clear();

    const std::filesystem::path expected = *resolve(c.expected);
    EXPECT_EQ(PlayerDataFolder(environment), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(PlayerDataFolder(environment), expected) << "an existing folder is fine";
    EXPECT_FALSE(AnyWarning());
  }
}

TEST_F(PlayerDataFolderTest, FolderThatCannotBeCreatedIsStillReturnedWithWarning) {
  // A regular file as the parent makes creating the folder impossible, whatever the permissions.
  WriteText(folder / "blocker", "a regular file");
  const auto wanted = folder / "blocker" / "data";
  const auto environment = [&](const char*) -> std::optional<std::string> { return wanted.string(); };

  EXPECT_EQ(PlayerDataFolder(environment), wanted);
  EXPECT_TRUE(WarnedAbout(wanted.string()));
  // The failed creation must not replace the file in its way.
  EXPECT_EQ(ReadText(folder / "blocker"), "a regular file");
}

}  // namespace
