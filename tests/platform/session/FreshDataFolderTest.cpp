#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "support/ScopedEnvironment.hpp"

namespace {

// A session that cannot make its throwaway folder does not run: there is no fallback on the
// player's own data, and the reason names what to fix.
TEST(FreshDataFolderTest, WithoutAUsableTemporaryFolderNoSessionStarts) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("flipstep-not-a-folder-" + std::to_string(::getpid()));
  std::ofstream(file) << "a file";
  struct Case {
    std::string tmpdir;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"/nonexistent-flipstep-tmp", "No folder for temporary files at TMPDIR '/nonexistent-flipstep-tmp'"},
      {file.string(), "No folder for temporary files at TMPDIR '" + file.string() + "' (Not a directory)"},
  };
#ifndef __EMSCRIPTEN__
  // A folder nothing can be made in, even by root; the WebAssembly build's in-memory files have none.
  cases.push_back({"/proc/self", "Cannot make a fresh data folder in '/proc/self'"});
#endif
  for (const Case& c : cases) {
    const ScopedEnvironment tmpdir("TMPDIR", c.tmpdir);
    engine::Log::Clear();
    EXPECT_FALSE(platform::session::FreshDataFolder::Create()) << c.tmpdir;
    ASSERT_FALSE(engine::Log::Entries().empty()) << c.tmpdir;
    EXPECT_EQ(engine::Log::Entries().back().text.substr(0, c.reason.size()), c.reason);
    EXPECT_FALSE(platform::headless::HeadlessSession::Create({})) << c.tmpdir;
  }
  std::filesystem::remove(file);
}

TEST(FreshDataFolderTest, TheFolderIsNewEmptyAndGoneWithTheSession) {
  std::filesystem::path path;
  {
    const auto first = platform::session::FreshDataFolder::Create();
    const auto second = platform::session::FreshDataFolder::Create();
    ASSERT_TRUE(first && second);
    path = first->path();
    EXPECT_NE(first->path(), second->path());
    EXPECT_TRUE(std::filesystem::is_empty(path));
    std::filesystem::create_directories(path / "inside");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
