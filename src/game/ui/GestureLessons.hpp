#pragma once

#include <cstdint>

#include "engine/storage/SettingsStore.hpp"

namespace game {

// The run's three gestures, each a bit of the "TutorialLearned" setting once the player has used
// it: the tutorial teaches in full until all three are known, and only reminds after that.
enum class Gesture : int32_t { StepUp = 1, StepDown = 2, Jump = 4 };

class GestureLessons {
 public:
  static constexpr const char* kKey = "TutorialLearned";
  static constexpr int32_t kAll = 7;

  static bool AllLearned(const engine::SettingsStore& settings) { return (settings.GetInt(kKey, 0) & kAll) == kAll; }

  // Written only the first time a gesture is used, so a run goes to the disk at most three times
  // for it in the game's whole life.
  static void Learn(engine::SettingsStore& settings, Gesture gesture) {
    const int32_t known = settings.GetInt(kKey, 0);
    const auto bit = static_cast<int32_t>(gesture);
    if ((known & bit) == 0) settings.SetInt(kKey, known | bit);
  }
};

}  // namespace game
