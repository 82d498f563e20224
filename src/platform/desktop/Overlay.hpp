#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Words.hpp"
#include "engine/render/Screen.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/session/OnlineBoards.hpp"

namespace desktop {

// A run from a board being watched: whose, how it plays, and how it ended.
struct WatchBar {
  bool shown = false;
  std::string name;
  int64_t score = 0;  // as the board shows it
  bool paused = false;
  bool fast = false;                 // 2x
  std::optional<int64_t> endedWith;  // the score the watched run ended with, once it has
};

// What the desktop shows on top of the scene, besides the scene's own screens.
struct Overlay {
  bool paused = false;
  bool pauseControl = false;  // the pause button in the top corner, during a run
  bool homeOffered = false;   // the pause card's HOME, which leaves the run for the title
  int resumeCountdown = 0;    // 3, 2, 1 while resuming from a pause; 0 otherwise
  bool adShowing = false;     // the rewarded advertisement's full-screen countdown
  float adSecondsLeft = 0.0f;
  bool leaderboardShown = false;
  std::vector<engine::LeaderboardEntry> leaderboard;  // this device's top 10, best first
  platform::session::OnlineBoards online;             // the shared boards, when a server is set
  std::string toast;                                  // a short confirmation, e.g. "Screenshot saved"; empty for none
  std::string rankNote;  // on the title, with a leaderboard: whether the next run is ranked
  // On the title: why a run of the player's was not ranked, until a tap or a key dismisses it.
  std::string notice;
  bool touch = false;    // the player's last press was a finger's, so the cards say "tap"
  bool gamepad = false;  // and a gamepad's, so they say "a button" and show its controls
  // On the title, with a leaderboard: the player's name, which a press opens to be typed anew.
  std::string namePill;
  bool nameOpen = false;
  std::string nameText;     // as typed so far
  std::string nameVerdict;  // why it cannot be kept, or empty
  bool nameOk = false;      // ENTER keeps it
  // On the title beside PLAY, online: the daily run's control, saying today's place ("DAILY #12"),
  // whether today's attempt is spent, or why it cannot start; empty when not shown.
  std::string dailyControl;
  WatchBar watch;  // shown in place of the title's lines while a run from a board plays
  // The settings' KEYS card, open while it has rows: each action's name and its keys; the row whose
  // new key the next press gives, or -1.
  std::vector<std::pair<std::string, std::string>> keyRows;
  int keyWaiting = -1;
  // The language of the device (its environment, or the browser's), which the settings may override.
  content::Language deviceLanguage = content::Language::English;
};

// What the pause card and the leaderboard ask the player to do for the input in use, as catalogue keys.
std::string ResumeKey(const Overlay& overlay);
std::string CloseKey(const Overlay& overlay);

// Where a tap closes the advertisement: the top-right corner of the 1080 x 1920 reference screen,
// around its close mark and the word under it, letterboxed like the controls.
inline constexpr engine::Rect kAdCloseArea{880.0f, 20.0f, 200.0f, 220.0f};
// That area on a real screen, a finger's size at the least.
engine::Rect AdCloseAreaOn(const engine::Screen& screen);

// The pause button during a run: the top-left corner, clear of the score and of both lanes. The
// pause card's RESUME and HOME under its heading.
inline constexpr engine::Rect kPauseControl{30.0f, 50.0f, 150.0f, 150.0f};
inline constexpr engine::Rect kResumeButton{290.0f, 900.0f, 500.0f, 180.0f};
inline constexpr engine::Rect kHomeButton{290.0f, 1120.0f, 500.0f, 150.0f};

// The player's name on the title, and the card its field opens on, on the reference screen.
inline constexpr engine::Rect kNamePill{240.0f, 1776.0f, 600.0f, 56.0f};
inline constexpr engine::Rect kNameCard{90.0f, 640.0f, 900.0f, 560.0f};
// The KEYS card, and its rows (a press on one waits for the new key), on the reference screen.
inline constexpr engine::Rect kKeysCard{90.0f, 250.0f, 900.0f, 1410.0f};
engine::Rect KeyRowArea(size_t row);
// The daily run's control, right of PLAY, clear of SHOP below it.
inline constexpr engine::Rect kDailyControl{810.0f, 1080.0f, 240.0f, 180.0f};
// Any of them on a real screen.
engine::Rect ReferenceAreaOn(const engine::Rect& reference, const engine::Screen& screen);

// The shared boards' columns on the leaderboard, on the reference screen; a press on a row
// watches the run that holds its place.
struct BoardColumnArea {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  const char* board = "";  // the board its rows are on, as the server names it
};
inline constexpr BoardColumnArea kAllTimeColumn{110.0f, 460.0f, 280.0f, "leaderboard"};
inline constexpr BoardColumnArea kWeeklyColumn{400.0f, 460.0f, 280.0f, "weekly"};
inline constexpr BoardColumnArea kDailyColumn{690.0f, 460.0f, 280.0f, "daily"};
inline constexpr BoardColumnArea kAroundColumn{300.0f, 1190.0f, 480.0f, "leaderboard"};
engine::Rect BoardRowArea(const BoardColumnArea& column, size_t row);

// The controls along the foot of a watched run, on the reference screen.
enum class WatchControl { Pause, Speed, Save, Leave };
inline constexpr std::array<WatchControl, 4> kWatchControls{WatchControl::Pause, WatchControl::Speed,
                                                            WatchControl::Save, WatchControl::Leave};
engine::Rect WatchControlArea(WatchControl control);

}  // namespace desktop
