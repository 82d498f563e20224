#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::session {

// What a session reads from the data folder that can change how it plays: the best score and the
// diamonds (the two settings), which gestures the tutorial has seen the player use, how many deaths
// its cards have explained, and the shop's save, as they stood when the session began. A run recorded on a player's own
// data re-plays from the same state anywhere.
struct SavedState {
  int32_t highScore = 0;
  int32_t diamond = 0;
  int32_t tutorialLearned = 0;
  int32_t deathLessons = 0;
  std::optional<std::string> buySave{};  // the shop's save file byte for byte; none when there was none

  // The state in `folder` as a session started there would meet it.
  static SavedState Read(const std::filesystem::path& folder);
  // Writes the state into a fresh folder (`FreshDataFolder`) before a scene is built on it; a fresh
  // install's state writes nothing. False, with the reason logged, when a file cannot be written.
  bool SeedInto(const std::filesystem::path& folder) const;
  bool IsFreshInstall() const {
    return highScore == 0 && diamond == 0 && tutorialLearned == 0 && deathLessons == 0 && !buySave;
  }

  friend bool operator==(const SavedState&, const SavedState&) = default;
};

}  // namespace platform::session
