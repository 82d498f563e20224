#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/storage/SettingsStore.hpp"

namespace game {

// The player's own choices of how the game looks, sounds and feels, kept with the other settings.
// None of them touches a rule or a timing of the game: the same run plays the same whatever they
// are; they only change what is shown and heard. Volumes are in percent, switches 0 or 1.
namespace option_key {
inline constexpr const char* kSoundVolume = "SoundVolume";  // the title's sound switch: 0 or 100
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kReducedMotion = "ReducedMotion";  // no shake, fewer particles, slow flashes
inline constexpr const char* kHighContrast = "HighContrast";    // a near-black sky, the selection patterned
inline constexpr const char* kVibration = "Vibration";          // a short buzz on death and new best
inline constexpr const char* kLanguage = "Language";            // 0 the device's, then one per language
}  // namespace option_key

struct PlayerOptions {
  static constexpr int32_t kLanguages = 3;  // the languages the game's words are written in

  int32_t soundVolume = 100;
  int32_t musicVolume = 100;
  int32_t effectsVolume = 100;
  bool reducedMotion = false;
  bool highContrast = false;
  bool vibration = true;
  int32_t language = 0;

  // A stored value out of range (an edited file) is brought back into it rather than trusted.
  static PlayerOptions Read(const engine::SettingsStore& settings) {
    const PlayerOptions defaults;
    auto percent = [&](const char* key, int32_t fallback) {
      return std::clamp(settings.GetInt(key, fallback), int32_t{0}, int32_t{100});
    };
    auto flag = [&](const char* key, bool fallback) { return settings.GetInt(key, fallback ? 1 : 0) != 0; };
    PlayerOptions options;
    options.soundVolume = percent(option_key::kSoundVolume, defaults.soundVolume);
    options.musicVolume = percent(option_key::kMusicVolume, defaults.musicVolume);
    options.effectsVolume = percent(option_key::kEffectsVolume, defaults.effectsVolume);
    options.reducedMotion = flag(option_key::kReducedMotion, defaults.reducedMotion);
    options.highContrast = flag(option_key::kHighContrast, defaults.highContrast);
    options.vibration = flag(option_key::kVibration, defaults.vibration);
    options.language = std::clamp(settings.GetInt(option_key::kLanguage, defaults.language), int32_t{0}, kLanguages);
    return options;
  }
};

}  // namespace game
