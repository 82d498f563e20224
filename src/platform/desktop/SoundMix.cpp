#include "platform/desktop/SoundMix.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"

namespace desktop {

SoundMix::SoundMix(int sampleRate) : sampleRate_(sampleRate), limiter_(sampleRate, kCeiling) {
  voices_.reserve(kMaxVoices);
}

float SoundMix::FadeStep(engine::SoundGroup group) const {
  const double seconds = group == engine::SoundGroup::Music ? kMusicFadeSeconds : kEffectFadeSeconds;
  return static_cast<float>(1.0 / (seconds * sampleRate_));
}

void SoundMix::Release(Voice& voice) const {
  voice.owner = nullptr;
  voice.fadeStep = -FadeStep(voice.group);
}

void SoundMix::Play(const engine::AudioSource& source) {
  const engine::AudioClip& clip = source.clip;
  const bool playable = clip.sampleRate == sampleRate_ && (clip.stream || !clip.Samples().empty());
  if (!playable) {
    if (reported_.insert(clip.name).second) {
      engine::Log::Warning("Sound '" + clip.name + "' carries no samples at " + std::to_string(sampleRate_) +
                           " per second; it stays silent");
    }
    return;
  }
  for (Voice& voice : voices_) {
    if (voice.owner == &source) Release(voice);
  }
  if (voices_.size() == kMaxVoices) {
    // The oldest of the fading voices gives way, or else the oldest voice.
    auto fading = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.owner; });
    voices_.erase(fading != voices_.end() ? fading : voices_.begin());
  }
  Voice voice;
  voice.owner = &source;
  voice.loop = source.loop;
  voice.volume = std::clamp(source.volume, 0.0f, 1.0f);
  voice.group = source.group;
  if (clip.stream) {
    voice.stream = clip.stream();
  } else {
    voice.samples = clip.source;
  }
  // Music comes in from silence; an effect starts at once, on its own first sample.
  if (voice.group == engine::SoundGroup::Music) {
    voice.fade = 0.0f;
    voice.fadeStep = FadeStep(voice.group);
  }
  voices_.push_back(std::move(voice));
}

void SoundMix::Stop(const engine::AudioSource& source) {
  for (Voice& voice : voices_) {
    if (voice.owner == &source) Release(voice);
  }
}

void SoundMix::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundMix::SetGroupVolume(engine::SoundGroup group, float volume) {
  groups_[Index(group)] = std::clamp(volume, 0.0f, 1.0f);
}

bool SoundMix::IsSounding(const engine::AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &source; });
}

bool SoundMix::Mix(Voice& voice, float* out, size_t count, float gain, float gainEnd) {
  const float* from = nullptr;
  size_t length = 0;
  if (voice.stream) {
    streamed_.resize(std::max(streamed_.size(), count));
    voice.stream->Fill(streamed_.data(), count);
    from = streamed_.data();
    length = count;
  } else {
    const std::vector<float>& samples = voice.samples->Get();
    from = samples.data();
    length = samples.size();
  }
  const float gainStep = (gainEnd - gain) / static_cast<float>(count);
  for (size_t i = 0; i < count; ++i) {
    if (!voice.stream && voice.at == length) {
      if (!voice.loop) return false;
      voice.at = 0;
    }
    voice.fade = std::min(voice.fade + voice.fadeStep, 1.0f);
    if (voice.fade <= 0.0f) return false;
    gain += gainStep;
    const float sample = voice.stream ? from[i] : from[voice.at++];
    out[i] += sample * voice.volume * voice.fade * gain;
  }
  return true;
}

void SoundMix::Render(float* out, size_t count) {
  std::fill(out, out + count, 0.0f);
  if (count == 0) return;
  for (auto voice = voices_.begin(); voice != voices_.end();) {
    const size_t group = Index(voice->group);
    if (Mix(*voice, out, count, groupsHeard_[group], groups_[group])) {
      ++voice;
    } else {
      voice = voices_.erase(voice);
    }
  }
  groupsHeard_ = groups_;
  const float masterStep = (master_ - masterHeard_) / static_cast<float>(count);
  for (size_t i = 0; i < count; ++i) {
    masterHeard_ += masterStep;
    out[i] *= masterHeard_;
  }
  masterHeard_ = master_;
  limiter_.Process(out, count);
}

}  // namespace desktop
