#include "engine/audio/AudioSource.hpp"

#include <cmath>

#include "engine/audio/AudioOut.hpp"
#include "engine/object/Scene.hpp"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      group(other.group) {}

void AudioSource::Play() {
  AudioOut& out = scene().audio();
  if (!IsActiveAndEnabled() || clip.empty()) {
    out.RefusePlay(*this);
    return;
  }
  playing_ = true;
  time_ = 0.0;
  playFrame_ = scene().frameCount();
  TakeEachFrameStep(true);
  out.Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0.0;
  scene().audio().Stop(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Follows the clip so isPlaying() turns false when a one-shot ends. A clip that carries no
// samples has no length known here: played once, it counts as over after one frame.
void AudioSource::Update() {
  if (!playing_) {
    TakeEachFrameStep(false);
    return;
  }
  if (scene().frameCount() == playFrame_) return;
  time_ += scene().deltaTime();
  const double length = clip.length();
  if (time_ < length) return;
  if (loop) {
    time_ = length > 0.0 ? std::fmod(time_, length) : 0.0;
  } else {
    playing_ = false;
    time_ = 0.0;
  }
}

}  // namespace engine
