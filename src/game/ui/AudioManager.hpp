#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/object/Ref.hpp"
#include "game/core/Singleton.hpp"
#include "game/ui/SoundSource.hpp"

namespace game {

// The game's sounds, one source each, kept in the order of SoundSource.
class AudioManager : public Singleton<AudioManager> {
 public:
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::vector<std::string> nameProperty;

  engine::AudioSource& Source(SoundSource sound) const { return *audioSources[static_cast<size_t>(sound)]; }

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  // Every start of the game begins at full volume; the sound control's choice is not stored.
  void Start() override;
};

}  // namespace game
