#pragma once

#include <functional>

#include "engine/audio/SilentAudioDevice.hpp"

namespace engine {

class AudioSource;

// Where the audio sources play: the master volume and the platform's audio device.
class AudioOut {
 public:
  // Hears every request to play: `played` is false when the source stayed silent (switched off,
  // or without a clip).
  std::function<void(const AudioSource&, bool played)> listener;
  // Hears every stop of a playing source.
  std::function<void(const AudioSource&)> stopListener;

  AudioOut() = default;
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  float masterVolume() const { return masterVolume_; }
  // Clamped to 0..1; something that is not a number is refused and changes nothing.
  void SetMasterVolume(float volume);

  // Not owned: the device must stay alive while it is set (sources still stop on it as the scene
  // is torn down). Null goes back to silence.
  void SetDevice(AudioDevice* device);
  AudioDevice& device() const { return *device_; }

  // Used by the audio sources.
  void Play(const AudioSource& source);
  void Stop(const AudioSource& source);
  void RefusePlay(const AudioSource& source);

 private:
  SilentAudioDevice silence_;
  AudioDevice* device_ = &silence_;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
