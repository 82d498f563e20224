#pragma once

#include "engine/audio/SoundGroup.hpp"

namespace engine {

class AudioSource;

// The platform's sound output. Play starts the source's clip from the beginning (again, if it
// is already sounding); the source's volume, loop flag and group are read at that moment. The
// master and group volumes apply at once to what is sounding.
class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetGroupVolume(SoundGroup group, float volume) = 0;
};

}  // namespace engine
