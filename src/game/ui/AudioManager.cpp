/*
 * Turns volumes stored as whole percents into the 0 to 1 fractions the audio output is given, and
 * back for the master volume. The master volume is applied once at start, while the music and
 * effects volumes are checked every frame and read again only when the settings store or its
 * revision differs.
 */
#include "game/ui/AudioManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOut.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/ui/PlayerOptions.hpp"

namespace game {
namespace {

constexpr int32_t kFullVolume = 100;

float Fraction(int32_t percent) { return static_cast<float>(percent) / static_cast<float>(kFullVolume); }

}  // namespace

float AudioManager::StoredVolume(engine::Scene& scene) {
  return Fraction(PlayerOptions::Read(scene.settings()).soundVolume);
}

void AudioManager::StoreVolume(engine::Scene& scene, float volume) {
  // Clamped before scaling, then rounded to the nearest percent: 0.456 is stored as 46, and 1.7 as
  // 100.
  scene.settings().SetInt(option_key::kSoundVolume,
                          static_cast<int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullVolume)));
}

void AudioManager::Start() {
  scene().audio().SetMasterVolume(StoredVolume(scene()));
  FollowOptions();
  gameObject().survivesSceneChange = true;
}

void AudioManager::Update() { FollowOptions(); }

void AudioManager::FollowOptions() {
  const engine::SettingsStore& settings = scene().settings();
  // Both are compared, since another store could carry the same revision number.
  if (followed_ == &settings && followedRevision_ == settings.revision()) return;
  followed_ = &settings;
  followedRevision_ = settings.revision();
  const PlayerOptions options = PlayerOptions::Read(settings);
  // The audio keeps what it was last given; it is told only of a change.
  auto follow = [this](engine::SoundGroup group, int32_t percent) {
    const float volume = Fraction(percent);
    // An exact comparison is enough, as an unchanged percent divides to the same float.
    if (volume != scene().audio().groupVolume(group)) scene().audio().SetGroupVolume(group, volume);
  };
  follow(engine::SoundGroup::Music, options.musicVolume);
  follow(engine::SoundGroup::Effects, options.effectsVolume);
}

void AudioManager::VisitRefs(engine::RefVisitor& refs) { refs("audioSources", audioSources); }

}  // namespace game
