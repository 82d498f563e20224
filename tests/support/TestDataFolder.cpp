#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// Every test run keeps its saved files in a folder of its own, never in the player's data folder.
class TestDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("flipstep-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    ::setenv("FLIPSTEP_DATA_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
