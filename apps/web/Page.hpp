#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Haptics.hpp"

namespace web {

// What the page's address asks for: ?seed=N, ?ads=ready|never|skip, ?record (a session from a
// fresh install whose replay the page can export), ?trace (with one JSON line per frame too), and
// the online leaderboard's server and the player's name there (which the page also remembers).
struct PageOptions {
  std::optional<uint64_t> seed;
  std::string ads = "ready";
  bool record = false;
  bool trace = false;
  std::optional<std::string> server;
  std::optional<std::string> name;
};
PageOptions ReadPageOptions();

// Where the page keeps the player's saves: a folder of files written through to IndexedDB.
inline const std::filesystem::path kSavesFolder = "/saves";
// Something under the saves folder changed; the page writes it through.
void WriteSavesThrough();

// Hands a saved screenshot to the phone's share sheet where there is one, or downloads it; says
// what the player is told, as a catalogue key.
std::string SharePicture(const std::filesystem::path& picture, std::string_view text, std::string_view url);
// Opens the page's input element over the canvas with the name so far, so the phone's own
// keyboard types it; the page hands what is typed back to the game.
void OpenNameField(const std::string& name);

// The settings' saves row: the archive's text downloaded as one file (says what the player is
// told, as a catalogue key), and the phone's file picker, whose choice the page writes to `picked` before it calls
// flipstep_import_saves.
std::string DownloadSaves(const std::string& archive);
void PickSaves(const std::filesystem::path& picked);
// A file the player saves (a watched run), downloaded; says what the player is told.
std::string DownloadFile(const std::string& name, const std::string& text);

// A short buzz of the phone, where its browser can (the page looks for navigator.vibrate first).
void Vibrate(int milliseconds);
// The phone's vibration, as the game asks for it.
class PageHaptics final : public engine::Haptics {
 public:
  void Vibrate(int milliseconds) override { web::Vibrate(milliseconds); }
};

// The game is running: the page takes its loading screen away.
void ShowGame();
// The game cannot run: the page says why.
void ShowFailure(const std::string& message);

}  // namespace web
