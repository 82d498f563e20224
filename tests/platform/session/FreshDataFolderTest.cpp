#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/log/Log.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "support/ScopedEnvironment.hpp"

namespace {

// A session that cannot make its throwaway folder does not run: there is no fallback on the
// player's own data, and the reason names what to fix.
TEST(FreshDataFolderTest, WithoutAUsableTemporaryFolderNoSessionStarts) {
  const struct {
    std::optional<std::string> tmpdir;
    std::string reason;
  } cases[] = {
      {"/nonexistent-flipstep-tmp", "No folder for temporary files at TMPDIR '/nonexistent-flipstep-tmp'"},
      {"/etc/hostname", "No folder for temporary files at TMPDIR '/etc/hostname' (Not a directory)"},
      {"/proc/self", "Cannot make a fresh data folder in '/proc/self'"},  // a folder nothing can be made in
  };
  for (const auto& c : cases) {
    const ScopedEnvironment tmpdir("TMPDIR", c.tmpdir);
    engine::Log::Clear();
    EXPECT_FALSE(platform::session::FreshDataFolder::Create()) << *c.tmpdir;
    ASSERT_FALSE(engine::Log::Entries().empty()) << *c.tmpdir;
    EXPECT_EQ(engine::Log::Entries().back().text.substr(0, c.reason.size()), c.reason);
    EXPECT_FALSE(platform::headless::HeadlessSession::Create({})) << *c.tmpdir;
  }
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
