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

constexpr const char* kVolumeSetting = "SoundVolume";
constexpr int32_t kFullVolume = 100;

}  // namespace

float AudioManager::StoredVolume(engine::Scene& scene) {
  const int32_t percent = std::clamp(scene.settings().GetInt(kVolumeSetting, kFullVolume), 0, kFullVolume);
  return static_cast<float>(percent) / static_cast<float>(kFullVolume);
}

void AudioManager::StoreVolume(engine::Scene& scene, float volume) {
  scene.settings().SetInt(kVolumeSetting,
                          static_cast<int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullVolume)));
}

void AudioManager::Start() {
  scene().audio().SetMasterVolume(StoredVolume(scene()));
  FollowOptions();
  gameObject().survivesSceneChange = true;
}

void AudioManager::Update() { FollowOptions(); }

void AudioManager::FollowOptions() {
  const PlayerOptions options = PlayerOptions::Read(scene().settings());
  auto follow = [this](engine::SoundGroup group, int32_t percent, int32_t& given) {
    if (percent == given) return;
    given = percent;
    scene().audio().SetGroupVolume(group, static_cast<float>(percent) / static_cast<float>(kFullVolume));
  };
  follow(engine::SoundGroup::Music, options.musicVolume, musicPercent_);
  follow(engine::SoundGroup::Effects, options.effectsVolume, effectsPercent_);
}

void AudioManager::VisitRefs(engine::RefVisitor& refs) { refs("audioSources", audioSources); }

}  // namespace game
