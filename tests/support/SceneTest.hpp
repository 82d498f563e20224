#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "engine/storage/SettingsStore.hpp"

namespace testing_support {

// A fresh scene per test, with a data folder of its own in a temporary folder and a clean log.
class SceneTest : public ::testing::Test {
 protected:
  // `ports` are what the test plays the platform with; the data folder is always the test's own.
  explicit SceneTest(const engine::PlatformPorts& ports = {}) {
    engine::Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests
    }
    folder = std::filesystem::temp_directory_path() / ("flipstep-scene-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    scene = FreshScene(ports);
  }
  ~SceneTest() override {
    scene.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // A new scene on the test's data folder, as the game opened again on it.
  std::unique_ptr<engine::Scene> FreshScene(engine::PlatformPorts ports = {}) const {
    ports.dataFolder = folder;
    return std::make_unique<engine::Scene>(std::move(ports));
  }

  // Runs `frames` frames of 1/60 s.
  void Frames(int frames, float frameTime = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene->Step(frameTime);
  }
  // What the log said at error level, in order.
  static std::vector<std::string> LoggedErrors() {
    std::vector<std::string> errors;
    for (const auto& entry : engine::Log::Entries()) {
      if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
    }
    return errors;
  }
  std::shared_ptr<engine::SettingsStore> ReopenSettings() {
    return std::make_shared<engine::SettingsStore>(folder / "settings.json");
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace testing_support
