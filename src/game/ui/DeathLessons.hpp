#pragma once

#include <cstdint>

#include "engine/storage/SettingsStore.hpp"

namespace game {

// A player's first deaths are explained on the offer and the game-over card: the "DeathLessons"
// setting counts deaths up to one past the last explained, so it is written at most that often in
// the game's whole life.
class DeathLessons {
 public:
  static constexpr const char* kKey = "DeathLessons";
  static constexpr int32_t kExplained = 10;

  // At each death, before its cards come up.
  static void Count(engine::SettingsStore& settings) {
    const int32_t deaths = settings.GetInt(kKey, 0);
    if (deaths <= kExplained) settings.SetInt(kKey, deaths + 1);
  }
  // Whether the death just counted is one of the first explained ones.
  static bool Explains(const engine::SettingsStore& settings) {
    const int32_t deaths = settings.GetInt(kKey, 0);
    return deaths >= 1 && deaths <= kExplained;
  }
};

}  // namespace game
