#include "platform/desktop/MixerAudioDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/SoundClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"

namespace desktop {
namespace {

// The mixer works in the game's own sound format, mono float samples at the rate its sounds are
// made at, so it plays a clip's own samples with no copy of them, and SDL turns the mix into
// whatever the machine plays as it goes out.
constexpr int kFrequency = content::kSoundSampleRate;
constexpr int kBufferFrames = 512;  // about 23 ms: short enough that a move's whoosh is not late

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Message(std::string("No sound output (") + SDL_GetError() + "); the game plays in silence");
    return nullptr;
  }
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 1, kBufferFrames, nullptr, 0) != 0) {
    engine::Log::Message(std::string("No sound output (") + Mix_GetError() + "); the game plays in silence");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice);
  Mix_QuerySpec(&device->frequency_, &device->format_, &device->outputChannels_);
  Mix_AllocateChannels(kChannels);
  device->owners_.assign(kChannels, nullptr);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const engine::AudioClip& clip) {
  if (const auto found = chunks_.find(clip.name); found != chunks_.end()) return found->second.chunk.get();
  Converted converted;
  const std::vector<float>& samples = clip.Samples();  // made here, on the clip's first play
  const auto bytes = static_cast<Uint32>(samples.size() * sizeof(float));
  if (!samples.empty() && clip.sampleRate == frequency_ && format_ == AUDIO_F32SYS && outputChannels_ == 1) {
    // Already in the mixer's format: played from the clip's samples, which it keeps alive. The
    // mixer only reads them.
    converted.shared = clip.source;
    converted.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<float*>(samples.data())), bytes));
  } else if (!samples.empty() && clip.sampleRate > 0) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(outputChannels_),
                          frequency_) >= 0) {
      cvt.len = static_cast<int>(bytes);
      converted.bytes.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
      std::memcpy(converted.bytes.data(), samples.data(), static_cast<size_t>(cvt.len));
      cvt.buf = converted.bytes.data();
      if (SDL_ConvertAudio(&cvt) == 0) {
        converted.bytes.resize(static_cast<size_t>(cvt.len_cvt));
        converted.bytes.shrink_to_fit();  // the conversion needed room the result does not
        converted.chunk.reset(Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size())));
      }
    }
  } else {
    engine::Log::Warning("Sound '" + clip.name + "' carries no samples; it stays silent");
  }
  if (!samples.empty() && !converted.chunk) {
    engine::Log::Warning("Sound '" + clip.name + "' cannot be played: " + SDL_GetError());
  }
  // Remembered either way, so a clip that cannot play is reported once.
  return chunks_.emplace(clip.name, std::move(converted)).first->second.chunk.get();
}

int MixerAudioDevice::ChannelOf(const engine::AudioSource& source) const {
  const auto found = std::find(owners_.begin(), owners_.end(), &source);
  return found == owners_.end() ? -1 : static_cast<int>(found - owners_.begin());
}

void MixerAudioDevice::Play(const engine::AudioSource& source) {
  Mix_Chunk* chunk = ChunkFor(source.clip);
  if (!chunk) return;
  // Again on its own channel when it still holds one, which starts the clip over.
  const int channel = Mix_PlayChannel(ChannelOf(source), chunk, source.loop ? -1 : 0);
  if (channel < 0) {
    engine::Log::Warning("Sound '" + source.clip.name + "' not played: " + Mix_GetError());
    return;
  }
  owners_[static_cast<size_t>(channel)] = &source;
  Mix_Volume(channel, MixerVolume(source.volume));
  if (paused_) Mix_Pause(channel);
}

void MixerAudioDevice::Stop(const engine::AudioSource& source) {
  const int channel = ChannelOf(source);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  owners_[static_cast<size_t>(channel)] = nullptr;
}

void MixerAudioDevice::SetMasterVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

void MixerAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

bool MixerAudioDevice::IsSounding(const engine::AudioSource& source) const {
  const int channel = ChannelOf(source);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace desktop
