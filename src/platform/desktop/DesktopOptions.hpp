#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/services/Haptics.hpp"
#include "platform/session/SessionOptions.hpp"

namespace desktop {

// How the game in a window was started.
struct DesktopOptions {
  uint64_t seed = 1;
  platform::session::SessionOptions::Ads ads = platform::session::SessionOptions::Ads::Ready;
  std::string recordPath{};  // where the replay goes when the game exits; empty for none
  // With a leaderboard, a run pressed for while a ticket is at hand is ranked; a practice session's never are.
  bool ranked = true;
  // Records the session with no file to write at the end (a browser's page exports it when asked);
  // a recordPath records too.
  bool record = false;
  std::ostream* trace = nullptr;  // one JSON line per frame, when given
  // The player's progress; a recorded session plays from a fresh folder instead.
  std::filesystem::path dataFolder{};
  // Full screen or not as the command line says; when it does not, as the window was left.
  std::optional<bool> fullscreen{};
  // The desktop program fits its first window to the display and keeps its size, place and full
  // screen in the settings for the next launch; a page's canvas and the tests open at the size below.
  bool keepWindowPlace = false;
  bool stats = false;  // log the frame rate every few seconds
  int windowWidth = 540;
  int windowHeight = 960;
  // Hands a screenshot the game has just saved to whatever the system shares pictures with (a
  // viewer, a share sheet), with the text and link that go with it, and says what to tell the
  // player (a catalogue key). Without it the picture stays in the data folder; either way the log
  // says where it was saved.
  std::function<std::string(const std::filesystem::path& picture, std::string_view text, std::string_view url)>
      handOverShared{};
  // Where the settings' saves row writes the saves as one file and reads one from (the data folder
  // when empty). A phone's page sets the two ways below instead: a download of the archive's text
  // (saying what to tell the player, a catalogue key), and a file picker whose choice comes back through
  // DesktopGame::ImportSaves.
  std::filesystem::path savesFile{};
  std::function<std::string(const std::string& archive)> handOverSaves{};
  std::function<void()> pickSaves{};
  // Hands a file the player saves (a watched run) to the page, which downloads it, saying what to
  // tell the player; without it the file goes beside the saves file.
  std::function<std::string(const std::string& name, const std::string& text)> handOverFile{};
  // Where typing comes from for the name field: empty for the window's own keyboard (SDL's text
  // input); a phone's page opens its own input element with the name so far, and hands what is
  // typed back through DesktopGame::TypeName and FinishName.
  std::function<void(const std::string& name)> openNameField{};
  // The device's vibration, where the platform has one (a phone's browser); none on a desktop.
  std::shared_ptr<engine::Haptics> haptics{};
  // When the program began, for the time to the first frame on screen.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

}  // namespace desktop
