#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Screen.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/session/OnlineBoards.hpp"

namespace desktop {

// What the desktop shows on top of the scene, besides the scene's own screens.
struct Overlay {
  bool paused = false;
  int resumeCountdown = 0;  // 3, 2, 1 while resuming from a pause; 0 otherwise
  bool adShowing = false;   // the rewarded advertisement's full-screen countdown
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
  // The settings' KEYS card, open while it has rows: each action's name and its keys; the row whose
  // new key the next press gives, or -1.
  std::vector<std::pair<std::string, std::string>> keyRows;
  int keyWaiting = -1;
};

// What the pause card and the leaderboard ask the player to do, in words for the input in use.
std::string ResumeWords(const Overlay& overlay);
std::string CloseWords(const Overlay& overlay);

// Where a tap closes the advertisement: the top-right corner of the 1080 x 1920 reference screen,
// around its close mark and the word under it, letterboxed like the controls.
inline constexpr engine::Rect kAdCloseArea{880.0f, 20.0f, 200.0f, 220.0f};
// That area on a real screen, a finger's size at the least.
engine::Rect AdCloseAreaOn(const engine::Screen& screen);

// The player's name on the title, and the card its field opens on, on the reference screen.
inline constexpr engine::Rect kNamePill{240.0f, 1776.0f, 600.0f, 56.0f};
inline constexpr engine::Rect kNameCard{90.0f, 640.0f, 900.0f, 560.0f};
// The KEYS card, and its rows (a press on one waits for the new key), on the reference screen.
inline constexpr engine::Rect kKeysCard{90.0f, 250.0f, 900.0f, 1410.0f};
engine::Rect KeyRowArea(size_t row);
// Either on a real screen.
engine::Rect ReferenceAreaOn(const engine::Rect& reference, const engine::Screen& screen);

}  // namespace desktop
