/*
 * Keeps the master and group volumes and forwards them, along with plays and stops, to the current
 * device. Accepted volumes are clamped, stored here and then sent on, so the stored values can
 * bring a newly set device up to date. Listeners hear of a play or stop after the device has been
 * told, and a refused play reaches only the listener.
 */
#include "engine/audio/AudioOut.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"

namespace engine {

namespace {

// Clamped to 0..1 into `kept`; false, with `kept` untouched, for something that is not a number.
bool Keep(float volume, const char* what, float& kept) {
  // Tested before the clamp, whose comparisons are false for NaN and would let it through.
  if (std::isnan(volume)) {
    Log::Warning(std::string(what) + " volume is not a number; kept at " + std::to_string(kept));
    return false;
  }
  kept = std::clamp(volume, 0.0f, 1.0f);
  return true;
}

}  // namespace

void AudioOut::SetMasterVolume(float volume) {
  if (Keep(volume, "master", masterVolume_)) device_->SetMasterVolume(masterVolume_);
}

void AudioOut::SetGroupVolume(SoundGroup group, float volume) {
  float& kept = groupVolumes_[Index(group)];
  if (Keep(volume, group == SoundGroup::Music ? "music" : "effects", kept)) device_->SetGroupVolume(group, kept);
}

void AudioOut::SetDevice(AudioDevice* device) {
  // device_ is thus never null, and the other methods call it unchecked.
  device_ = device ? device : &silence_;
  GiveVolumes();
}

void AudioOut::GiveVolumes() {
  device_->SetMasterVolume(masterVolume_);
  for (const SoundGroup group : kSoundGroups) device_->SetGroupVolume(group, groupVolumes_[Index(group)]);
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
