#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "engine/object/Component.hpp"

namespace engine {

// A speaker on a scene object. It sounds only while enabled on an active object: switching it
// off stops it, and a switched-off speaker ignores Play.
class AudioSource : public Cloneable<AudioSource> {
 public:
  static constexpr std::string_view kClassName = "AudioSource";
  AudioClip clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // plays whenever the source becomes enabled
  SoundGroup group = SoundGroup::Effects;

  AudioSource() = default;
  // A copy starts silent, like any freshly made source.
  AudioSource(const AudioSource& other);

  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double time() const { return time_; }
  // From the start, even when already playing.
  void Play();
  void Stop();

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Update() override;

 private:
  bool playing_ = false;
  double time_ = 0.0;
  uint64_t playFrame_ = 0;  // the clip's time runs from the frame after the one it started in
};

}  // namespace engine
