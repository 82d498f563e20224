#pragma once

namespace engine {

class AudioSource;

// The platform's sound output. Play starts the source's clip from the beginning (again, if it
// is already sounding); the source's volume and loop flag are read at that moment.
class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
