/*
 * Creates the manager objects and the audio sources, and later hands the managers to the
 * components that refer to them. BuildManagers stores the handles in MainScene and turns each row
 * of the sound table into a child object of the audio manager. WireManagers reads those handles
 * back once the whole scene is laid out, so that there are components to receive them.
 */
#include <cstddef>
#include <iterator>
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
  game::SoundSource source;
  const char* name;
  bool loops;
  // The background music and the new-best fanfare sound whenever the game switches their objects on.
  bool followsObject;
  // Read only when followsObject is true; the other sounds' objects are active whatever it says.
  bool startsOn;
};

// In the order the audio manager keeps them. The fanfare plays once each time the banner comes up.
constexpr Sound kSounds[] = {
    {game::SoundSource::TitleMusic, "title-music", true, true, true},
    {game::SoundSource::RunMusic, "run-music", true, true, false},
    {game::SoundSource::Diamond, "diamond", false, false, false},
    {game::SoundSource::Move, "move", false, false, false},
    {game::SoundSource::LevelUp, "level-up", false, false, false},
    {game::SoundSource::Death, "death", false, false, false},
    {game::SoundSource::NewBest, "new-best", false, true, false},
    {game::SoundSource::ChangeRole, "change-role", false, false, false},
    {game::SoundSource::Go, "go", false, false, false},
    {game::SoundSource::DeathEcho, "death-echo", false, false, false},
};

// Checked while compiling. The sizes are compared first so the loop cannot index past the shorter
// list; swapping the "change-role" and "go" rows, for instance, would fail at i = 7.
constexpr bool InSourceOrder() {
  if (std::size(kSounds) != game::kSoundSources.size()) return false;
  for (size_t i = 0; i < std::size(kSounds); ++i) {
    if (kSounds[i].source != game::kSoundSources[i]) return false;
  }
  return true;
}
static_assert(InSourceOrder(), "one sound per source, in the audio manager's order");

}  // namespace

// The share manager gets no handle in MainScene; LinkScene finds it by searching the scene.
void BuildManagers(engine::Scene& scene, MainScene& out) {
  out.objectPool = &scene.CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
  out.gameManager = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
  out.newFunction = &scene.CreateObject("NewFunction").AddComponent<game::NewFunction>();
  out.adsManager = &scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
  out.saveManager = &scene.CreateObject("SaveManager").AddComponent<game::SaveManager>();
  scene.CreateObject("ShareManager").AddComponent<game::ShareManager>();

  auto& audio = scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
  out.audioManager = &audio;
  for (const Sound& sound : kSounds) {
    auto& object = Child(scene, audio.gameObject(), std::string("Sound ") + sound.name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = SoundClip(sound.name);
    source.loop = sound.loops;
    source.playOnAwake = sound.followsObject;
    // The looping backgrounds are the music the player sets a volume for; the rest are effects.
    source.group = sound.loops ? engine::SoundGroup::Music : engine::SoundGroup::Effects;
    // Title music (follows, starts on) is active and sounds from the start, while run music and
    // the fanfare (follow, start off) stay silent until their objects are switched on. The other
    // effects are active but have playOnAwake off, so they wait to be played.
    object.SetActive(!sound.followsObject || sound.startsOn);
    // The two lists grow together, so one index gives both a sound's source and its name, in table
    // order.
    audio.audioSources.emplace_back(&source);
    audio.nameProperty.emplace_back(sound.name);
  }
}

void WireManagers(engine::Scene& scene, const MainScene& main) {
  // Generic so that WireByKind receives each manager as its own class; a null handle is skipped,
  // which lets a caller fill in only some of them. The effect manager is not wired here, as
  // LinkScene sets it by hand.
  const auto wire = [&scene](auto* manager) {
    if (manager) scene.WireByKind(*manager);
  };
  wire(main.objectPool);
  wire(main.gameManager);
  wire(main.newFunction);
  wire(main.adsManager);
  wire(main.saveManager);
  wire(main.audioManager);
}

}  // namespace content
