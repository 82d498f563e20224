#include "engine/audio/AudioOut.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"

namespace engine {

void AudioOut::SetMasterVolume(float volume) {
  if (std::isnan(volume)) {
    Log::Warning("master volume is not a number; kept at " + std::to_string(masterVolume_));
    return;
  }
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  device_->SetMasterVolume(masterVolume_);
}

void AudioOut::SetDevice(AudioDevice* device) {
  device_ = device ? device : &silence_;
  device_->SetMasterVolume(masterVolume_);
}

void AudioOut::Play(const AudioSource& source) {
  device_->Play(source);
  if (listener) listener(source, true);
}

void AudioOut::Stop(const AudioSource& source) {
  device_->Stop(source);
  if (stopListener) stopListener(source);
}

void AudioOut::RefusePlay(const AudioSource& source) {
  if (listener) listener(source, false);
}

}  // namespace engine
