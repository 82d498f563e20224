#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace desktop {

// The game's sound through SDL_mixer: each source plays its clip's samples on a channel of its
// own, looping if it loops, at its volume under the master volume.
class MixerAudioDevice final : public engine::AudioDevice {
 public:
  static constexpr int kChannels = 16;

  // The device, or null with a log line when the machine has no sound output: the game then
  // plays in silence.
  static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  void Play(const engine::AudioSource& source) override;
  void Stop(const engine::AudioSource& source) override;
  void SetMasterVolume(float volume) override;

  // Holds every sound where it is while the game is paused.
  void SetPaused(bool paused);
  bool IsSounding(const engine::AudioSource& source) const;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  // A clip as the mixer plays it: from the clip's own samples, or from a converted copy.
  struct Converted {
    std::shared_ptr<const engine::ClipSamples> shared;  // the chunk points into these,
    std::vector<Uint8> bytes;                           // or into these
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  };

  MixerAudioDevice() = default;
  // The clip in the device's format, made on its first play; null for a clip without samples.
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
  // The channel the source last played on, if it still holds it.
  int ChannelOf(const engine::AudioSource& source) const;

  int frequency_ = 0;
  Uint16 format_ = 0;
  int outputChannels_ = 0;
  std::map<std::string, Converted> chunks_;
  std::vector<const engine::AudioSource*> owners_;  // by mixer channel; compared, never followed
  bool paused_ = false;
};

}  // namespace desktop
