#include "platform/desktop/MixerAudioDevice.hpp"

#include <string>

#include "content/SoundClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"

namespace desktop {
namespace {

// The mixer works in the game's own sound format, mono float samples at the rate its sounds are
// made at, so it plays a clip's own samples with no copy of them.
constexpr int kFrequency = content::kSoundSampleRate;
constexpr Uint16 kBufferFrames = 512;  // about 23 ms: short enough that a move's whoosh is not late

void NoSound(const std::string& why) {
  engine::Log::Message("No sound output (" + why + "); the game plays in silence");
}

}  // namespace

// Keeps the sound thread out of the mixer while it lives.
class MixerAudioDevice::Locked {
 public:
  explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { SDL_UnlockAudioDevice(device_); }

 private:
  SDL_AudioDeviceID device_;
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    NoSound(SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(kFrequency));
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &MixerAudioDevice::Fill;
  wanted.userdata = device.get();
  // No change allowed: SDL converts the game's format to the machine's itself.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device->device_ == 0) {
    NoSound(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::Fill(void* self, Uint8* stream, int bytes) {
  // SDL holds the device's lock while it asks.
  static_cast<MixerAudioDevice*>(self)->mix_.Render(reinterpret_cast<float*>(stream),
                                                    static_cast<size_t>(bytes) / sizeof(float));
}

void MixerAudioDevice::Play(const engine::AudioSource& source) {
  (void)source.clip.Samples();  // made here, on the clip's first play, before the sound thread waits
  const Locked lock(device_);
  mix_.Play(source);
}

void MixerAudioDevice::Stop(const engine::AudioSource& source) {
  const Locked lock(device_);
  mix_.Stop(source);
}

void MixerAudioDevice::SetMasterVolume(float volume) {
  const Locked lock(device_);
  mix_.SetMasterVolume(volume);
}

void MixerAudioDevice::SetGroupVolume(engine::SoundGroup group, float volume) {
  const Locked lock(device_);
  mix_.SetGroupVolume(group, volume);
}

void MixerAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool MixerAudioDevice::IsSounding(const engine::AudioSource& source) const {
  const Locked lock(device_);
  return mix_.IsSounding(source);
}

}  // namespace desktop
