#pragma once

#include "engine/audio/AudioDevice.hpp"

namespace engine {

// Plays nothing: the device of a machine without sound, such as the headless runner.
class SilentAudioDevice final : public AudioDevice {
 public:
  void Play(const AudioSource& /*source*/) override {}
  void Stop(const AudioSource& /*source*/) override {}
  void SetMasterVolume(float /*volume*/) override {}
  void SetGroupVolume(SoundGroup /*group*/, float /*volume*/) override {}
};

}  // namespace engine
