#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/session/SessionOptions.hpp"

namespace desktop {

// How the game in a window was started.
struct DesktopOptions {
  uint64_t seed = 1;
  platform::session::SessionOptions::Ads ads = platform::session::SessionOptions::Ads::Ready;
  std::string recordPath{};  // where the replay goes when the game exits; empty for none
  // The player's progress; a recorded session plays from a fresh folder instead.
  std::filesystem::path dataFolder{};
  bool fullscreen = false;
  bool stats = false;  // log the frame rate every few seconds
  int windowWidth = 540;
  int windowHeight = 960;
};

}  // namespace desktop
