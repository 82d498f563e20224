/*
 * Turns the playing sources into one mono buffer per Render call. Play and Stop only edit the list
 * of voices; Render runs each voice through Mix into its group's buffer, drops those that end,
 * then applies levelling, volumes and the limiter in that order. A voice is tied to its source by
 * address, and clearing that address marks it as stopped, kept just for its fade. Volumes set
 * between two buffers are targets that the next Render glides to.
 */
#include "platform/desktop/SoundMix.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"

namespace desktop {

SoundMix::SoundMix(int sampleRate)
    : sampleRate_(sampleRate),
      effectsLeveller_(sampleRate, kEffectsLoudnessLufs),
      mixLeveller_(sampleRate, kMixLoudnessLufs, kMixWindowSeconds),
      limiter_(sampleRate, kCeiling) {
  voices_.reserve(kMaxVoices);
}

float SoundMix::FadeStep(engine::SoundGroup group) const {
  const double seconds = group == engine::SoundGroup::Music ? kMusicFadeSeconds : kEffectFadeSeconds;
  // At 48000 samples per second an effect fades over 0.005 * 48000 = 240 samples, a step of 1/240;
  // music takes 72000.
  return static_cast<float>(1.0 / (seconds * sampleRate_));
}

void SoundMix::Release(Voice& voice) const {
  voice.owner = nullptr;
  // The fade falls from where it stands, so music stopped halfway through its fade-in is silent
  // after half the fade time.
  voice.fadeStep = -FadeStep(voice.group);
}

void SoundMix::Play(const engine::AudioSource& source) {
  const engine::AudioClip& clip = source.clip;
  const bool playable = clip.sampleRate == sampleRate_ && (clip.stream || !clip.Samples().empty());
  if (!playable) {
    // insert() reports true only for a name not met before, which keeps a repeated Play from
    // logging again.
    if (reported_.insert(clip.name).second) {
      engine::Log::Warning("Sound '" + clip.name + "' carries no samples at " + std::to_string(sampleRate_) +
                           " per second; it stays silent");
    }
    return;
  }
  // Done before the new voice joins the list, or that one would be released too. It leaves at most
  // one voice per owner.
  for (Voice& voice : voices_) {
    if (voice.owner == &source) Release(voice);
  }
  if (voices_.size() == kMaxVoices) {
    // The oldest of the fading voices gives way, or else the oldest voice.
    auto fading = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.owner; });
    // Voices join at the back and keep their order, so the front is the oldest. Making room first
    // also keeps the list within its reserved size.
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

bool SoundMix::Mix(Voice& voice, float* out, size_t count) {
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
  for (size_t i = 0; i < count; ++i) {
    // The end is tested before a read, so a clip that ends exactly with the buffer returns true
    // here and is dropped by the next Render.
    if (!voice.stream && voice.at == length) {
      if (!voice.loop) return false;
      voice.at = 0;
    }
    // Stepping before the test lets music that starts at 0 pass it on its first sample.
    voice.fade = std::min(voice.fade + voice.fadeStep, 1.0f);
    if (voice.fade <= 0.0f) return false;
    const float sample = voice.stream ? from[i] : from[voice.at++];
    out[i] += sample * voice.volume * voice.fade;
  }
  return true;
}

void SoundMix::Render(float* out, size_t count) {
  std::fill(out, out + count, 0.0f);
  if (count == 0) return;
  const auto sized = [count](std::vector<float>& buffer) {
    buffer.resize(std::max(buffer.size(), count));
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
    return buffer.data();
  };
  float* music = sized(grouped_[Index(engine::SoundGroup::Music)]);
  float* effects = sized(grouped_[Index(engine::SoundGroup::Effects)]);
  float* gains = sized(levelled_);
  for (auto voice = voices_.begin(); voice != voices_.end();) {
    if (Mix(*voice, grouped_[Index(voice->group)].data(), count)) {
      ++voice;
    } else {
      voice = voices_.erase(voice);
    }
  }
  // The levellers hear the groups before their volumes, so a player who turns one down is not
  // turned back up, and the music alone is levelled as it would be under the effects.
  effectsLeveller_.Process(effects, count);
  // `out` is scratch here: the unweighted sum the gains are read from, overwritten below.
  for (size_t i = 0; i < count; ++i) out[i] = music[i] + effects[i];
  mixLeveller_.Gains(out, gains, count);
  const size_t musicIndex = Index(engine::SoundGroup::Music);
  const size_t effectsIndex = Index(engine::SoundGroup::Effects);
  // A master going from 1.0 to 0.5 over 500 samples drops 0.001 per sample and reaches 0.5 on the
  // last.
  const float step = 1.0f / static_cast<float>(count);
  const float musicStep = (groups_[musicIndex] - groupsHeard_[musicIndex]) * step;
  const float effectsStep = (groups_[effectsIndex] - groupsHeard_[effectsIndex]) * step;
  const float masterStep = (master_ - masterHeard_) * step;
  float musicVolume = groupsHeard_[musicIndex];
  float effectsVolume = groupsHeard_[effectsIndex];
  for (size_t i = 0; i < count; ++i) {
    musicVolume += musicStep;
    effectsVolume += effectsStep;
    masterHeard_ += masterStep;
    out[i] = (music[i] * musicVolume + effects[i] * effectsVolume) * gains[i] * masterHeard_;
  }
  // Set to the exact targets, so rounding in the many small steps does not carry into the next
  // buffer.
  groupsHeard_ = groups_;
  masterHeard_ = master_;
  limiter_.Process(out, count);
}

}  // namespace desktop
