#include <string>

#include "content/SceneParts.hpp"
#include "content/SoundClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/NewFunction.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/ShareManager.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/SaveManager.hpp"

namespace content {
namespace {

struct Sound {
  const char* name;
  bool loops;
  // The background music and the new-best fanfare sound whenever the game switches their objects on.
  bool followsObject;
  bool startsOn;
};

// By index, as the game addresses them. The fanfare plays once each time the banner comes up.
constexpr Sound kSounds[] = {
    {"title-music", true, true, true},   {"run-music", true, true, false},     {"diamond", false, false, false},
    {"move", false, false, false},       {"level-up", false, false, false},    {"death", false, false, false},
    {"new-best", false, true, false},    {"change-role", false, false, false}, {"go", false, false, false},
    {"death-echo", false, false, false},
};

}  // namespace

void BuildManagers(engine::Scene& scene, MainScene& out) {
  scene.CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
  out.gameManager = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
  scene.CreateObject("NewFunction").AddComponent<game::NewFunction>();
  out.adsManager = &scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
  scene.CreateObject("SaveManager").AddComponent<game::SaveManager>();
  scene.CreateObject("ShareManager").AddComponent<game::ShareManager>();

  auto& audio = scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
  for (const Sound& sound : kSounds) {
    auto& object = Child(scene, audio.gameObject(), std::string("Sound ") + sound.name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = SoundClip(sound.name);
    source.loop = sound.loops;
    source.playOnAwake = sound.followsObject;
    object.SetActive(!sound.followsObject || sound.startsOn);
    audio.audioSources.emplace_back(&source);
    audio.nameProperty.emplace_back(sound.name);
  }
}

}  // namespace content
