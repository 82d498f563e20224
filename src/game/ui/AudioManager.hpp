#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/object/Ref.hpp"
#include "game/core/Singleton.hpp"

namespace game {

// The game's sounds, addressed by index (0 screens' background, 1 run background, 2 diamond,
// 3 move, 4 level up, 5 death, 6 new best, 7 change role, 8 start of play, 9 second death sound).
class AudioManager : public Singleton<AudioManager> {
 public:
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::vector<std::string> nameProperty;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  // Every start of the game begins at full volume; the sound control's choice is not stored.
  void Start() override;
};

}  // namespace game
