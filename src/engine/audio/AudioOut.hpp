#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/audio/SilentAudioDevice.hpp"
#include "engine/audio/SoundGroup.hpp"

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
  // A group's volume under the master one, kept and clamped the same way.
  float groupVolume(SoundGroup group) const { return groupVolumes_[Index(group)]; }
  void SetGroupVolume(SoundGroup group, float volume);

  // Not owned: the device must stay alive while it is set (sources still stop on it as the scene
  // is torn down). Null goes back to silence.
  void SetDevice(AudioDevice* device);
  AudioDevice& device() const { return *device_; }

  // Used by the audio sources.
  void Play(const AudioSource& source);
  void Stop(const AudioSource& source);
  void RefusePlay(const AudioSource& source);

 private:
  static size_t Index(SoundGroup group) { return static_cast<size_t>(group); }
  // Every volume the device is to hold, given again to a newly set one.
  void GiveVolumes();

  SilentAudioDevice silence_;
  AudioDevice* device_ = &silence_;
  float masterVolume_ = 1.0f;
  std::array<float, kSoundGroups.size()> groupVolumes_{1.0f, 1.0f};
};

}  // namespace engine
