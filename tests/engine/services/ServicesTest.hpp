#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "support/SceneTest.hpp"

// A fresh scene whose data folder is the test's own folder, so saved files of one test never
// meet another's.
class ServicesTest : public testing_support::SceneTest {
 protected:
  ~ServicesTest() override { engine::SetAtomicWriteFaultForTesting(false); }

  static bool Logged(engine::LogLevel level, std::string_view fragment) {
    const auto& entries = engine::Log::Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const engine::LogEntry& entry) {
      return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
  }
  static bool Warned(std::string_view fragment = {}) { return Logged(engine::LogLevel::Warning, fragment); }
  static bool Said(std::string_view fragment) { return Logged(engine::LogLevel::Message, fragment); }
};
