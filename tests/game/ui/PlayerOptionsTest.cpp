/*
 * Checks how the player's options are read from the settings: the defaults when nothing is stored,
 * and the range each stored integer is brought into. Each case stores one value, reads the whole
 * set of options and picks the matching one back out by its key.
 */
#include "game/ui/PlayerOptions.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/storage/SettingsStore.hpp"

namespace {

namespace key = game::option_key;

struct ReadCase {
  const char* key;
  int32_t stored;
  int32_t read;  // the option as read, a switch as 0 or 1
};

// The switches convert to 0 or 1. A key not named here falls through to vibration, so a new option
// needs its own line above the last return.
int32_t ReadBack(const game::PlayerOptions& options, std::string_view option) {
  if (option == key::kMusicVolume) return options.musicVolume;
  if (option == key::kEffectsVolume) return options.effectsVolume;
  if (option == key::kReducedMotion) return options.reducedMotion;
  if (option == key::kHighContrast) return options.highContrast;
  if (option == key::kLanguage) return options.language;
  return options.vibration;
}

TEST(PlayerOptions, AFreshInstallHasFullVolumesAndOnlyVibrationOn) {
  engine::SettingsStore settings("");
  const game::PlayerOptions options = game::PlayerOptions::Read(settings);
  EXPECT_EQ(options.musicVolume, 100);
  EXPECT_EQ(options.effectsVolume, 100);
  EXPECT_FALSE(options.reducedMotion);
  EXPECT_FALSE(options.highContrast);
  EXPECT_TRUE(options.vibration);
}

TEST(PlayerOptions, StoredValuesAreReadBackInRange) {
  // Volumes are held to 0 to 100 and languages to 0 to 3, while a nonzero switch, even -1, reads
  // as on.
  const ReadCase cases[] = {
      {key::kMusicVolume, 40, 40}, {key::kMusicVolume, -5, 0},      {key::kMusicVolume, 250, 100},
      {key::kEffectsVolume, 0, 0}, {key::kEffectsVolume, 101, 100}, {key::kReducedMotion, 1, 1},
      {key::kReducedMotion, 7, 1}, {key::kHighContrast, 0, 0},      {key::kHighContrast, -1, 1},
      {key::kVibration, 0, 0},     {key::kVibration, 1, 1},         {key::kLanguage, 2, 2},
      {key::kLanguage, 9, 3},      {key::kLanguage, -1, 0},  // 0 is the device's language
  };
  for (const ReadCase& c : cases) {
    engine::SettingsStore settings("");
    settings.SetInt(c.key, c.stored);
    EXPECT_EQ(ReadBack(game::PlayerOptions::Read(settings), c.key), c.read) << c.key << " stored as " << c.stored;
  }
}

}  // namespace
