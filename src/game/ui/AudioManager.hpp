#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/object/Ref.hpp"
#include "game/core/Singleton.hpp"
#include "game/ui/SoundSource.hpp"

namespace engine {
class Scene;
}

namespace game {

// The game's sounds, one source each, kept in the order of SoundSource.
class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr std::string_view kClassName = "AudioManager";
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::vector<std::string> nameProperty;

  engine::AudioSource& Source(SoundSource sound) const { return *audioSources[static_cast<size_t>(sound)]; }

  // The player's master volume, kept between launches with the other settings (in percent, full
  // volume until the player chooses). The music and effects volumes of the player's options sit
  // under it.
  static float StoredVolume(engine::Scene& scene);
  static void StoreVolume(engine::Scene& scene, float volume);

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  // Every start of the game begins at the volume the player left it at.
  void Start() override;
  // A change of the music or effects volume is heard from the frame it is made in.
  void Update() override;

 private:
  void FollowOptions();

  // The settings the volumes were last read from, so that a frame with no change reads none.
  const engine::SettingsStore* followed_ = nullptr;
  uint64_t followedRevision_ = 0;
};

}  // namespace game
