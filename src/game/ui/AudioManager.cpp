#include "game/ui/AudioManager.hpp"

#include "engine/audio/AudioOut.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"

namespace game {

void AudioManager::Start() {
  scene().audio().SetMasterVolume(1.0f);
  gameObject().survivesSceneChange = true;
}

void AudioManager::VisitRefs(engine::RefVisitor& refs) { refs("audioSources", audioSources); }

}  // namespace game
