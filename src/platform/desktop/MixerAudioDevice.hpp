#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioDevice.hpp"
#include "platform/desktop/SoundMix.hpp"

namespace desktop {

// The game's sound through SDL's audio output: the game's own mixer fills each buffer the
// machine asks for, in the game's sound format, and SDL turns it into whatever the machine plays.
class MixerAudioDevice final : public engine::AudioDevice {
 public:
  // The device, or null with a log line when the machine has no sound output: the game then
  // plays in silence.
  static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  void Play(const engine::AudioSource& source) override;
  void Stop(const engine::AudioSource& source) override;
  void SetMasterVolume(float volume) override;
  void SetGroupVolume(engine::SoundGroup group, float volume) override;

  // Holds every sound where it is while the game is paused.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  bool IsSounding(const engine::AudioSource& source) const;

 private:
  class Locked;

  explicit MixerAudioDevice(int sampleRate) : mix_(sampleRate) {}
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  SoundMix mix_;
  bool paused_ = false;
};

}  // namespace desktop
