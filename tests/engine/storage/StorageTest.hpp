#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

// Gives every test its own empty folder under the system temp folder and a clean log, and removes the
// folder and any injected write fault afterwards.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "flipstep-storage-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Log::Clear();
  }

  void TearDown() override {
    engine::SetAtomicWriteFaultForTesting(false);
    std::error_code ignored;
    // A test may have made the folder read-only; it must still be removable.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(folder, ignored);
  }

  void WriteText(const std::filesystem::path& path, std::string_view bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string ReadText(const std::filesystem::path& path) const {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  }

  std::set<std::string> FileNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  static bool WarnedAbout(std::string_view fragment) {
    const auto& entries = engine::Log::Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const engine::LogEntry& entry) {
      return entry.level == engine::LogLevel::Warning && entry.text.find(fragment) != std::string::npos;
    });
  }

  static bool AnyWarning() { return WarnedAbout(""); }

  std::filesystem::path folder;
};
