#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SampleStream.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "platform/desktop/LoudnessLeveller.hpp"
#include "platform/desktop/PeakLimiter.hpp"

namespace engine {
class AudioSource;
}

namespace desktop {

// The game's sound mixed into one mono buffer: each playing source is a voice, summed under its
// group's volume and the master one, levelled so that dense play is no louder than sparse, and
// through a limiter so that the sum never passes the ceiling, between its samples either,
// however many sounds meet. Music fades in as it starts and out as it stops, so one tune gives
// way to the next in a crossfade; an effect stops within a few milliseconds, without a
// click. Volumes glide over one buffer. The mixer is not thread-safe: a device calls it under
// its own lock.
class SoundMix {
 public:
  // The loudest the mix gives out, between its samples as a converter makes them too: -1.5 dB,
  // under the -1 dB a phone's sound is held to. The clips and the music are set loud enough that
  // the limiter holds down the moments where sounds meet (scripts/loudness measures the whole).
  static constexpr float kCeiling = 0.84f;
  // The loudest the effects, and then the whole, may be over a few seconds, read before the
  // groups' volumes: a run dense with diamonds and jumps is levelled down to them, a sparse one
  // plays as it is. The effects come down first, and further, so that under their pile-up the
  // music keeps its place; the whole comes down next, the run's tune with it. The whole is read
  // over a longer stretch, so that one death's cry does not duck the tune after it.
  static constexpr double kEffectsLoudnessLufs = -11.5;
  static constexpr double kMixLoudnessLufs = -15.9;
  static constexpr double kMixWindowSeconds = 8.0;
  static constexpr double kMusicFadeSeconds = 1.5;
  static constexpr double kEffectFadeSeconds = 0.005;
  static constexpr size_t kMaxVoices = 24;

  explicit SoundMix(int sampleRate);

  // Starts the source's clip from its beginning; a voice it still had fades out beside it. A clip
  // with nothing to play at this rate stays silent and is reported once.
  void Play(const engine::AudioSource& source);
  void Stop(const engine::AudioSource& source);
  void SetMasterVolume(float volume);
  void SetGroupVolume(engine::SoundGroup group, float volume);
  // Whether the source has a voice that has not been stopped and has not run out.
  bool IsSounding(const engine::AudioSource& source) const;
  // Voices still heard, stopped ones fading out among them.
  size_t voiceCount() const { return voices_.size(); }
  // The limiter's look-ahead: under 3 ms.
  size_t latency() const { return limiter_.latency(); }

  // The next `count` samples of the mix, `latency()` samples behind what was played. Allocates
  // nothing once `count` has been met before.
  void Render(float* out, size_t count);

 private:
  struct Voice {
    const engine::AudioSource* owner = nullptr;  // null once stopped: only its fade is left
    std::shared_ptr<const engine::ClipSamples> samples{};
    std::unique_ptr<engine::SampleStream> stream{};
    size_t at = 0;
    bool loop = false;
    float volume = 1.0f;
    engine::SoundGroup group = engine::SoundGroup::Effects;
    float fade = 1.0f;
    float fadeStep = 0.0f;  // per sample: above 0 fading in, below 0 fading out
  };

  // Plays the voice's next samples into `out`, added to what is there; false once it has ended.
  bool Mix(Voice& voice, float* out, size_t count);
  float FadeStep(engine::SoundGroup group) const;
  void Release(Voice& voice) const;
  static size_t Index(engine::SoundGroup group) { return static_cast<size_t>(group); }

  int sampleRate_;
  std::vector<Voice> voices_;
  std::vector<float> streamed_;  // a stream's samples of the buffer being made
  // The buffer being made, by group and before their volumes, and the whole's levelled gain.
  std::array<std::vector<float>, engine::kSoundGroups.size()> grouped_{};
  std::vector<float> levelled_;
  float master_ = 1.0f;
  float masterHeard_ = 1.0f;  // what the last buffer ended at: volumes glide from there
  std::array<float, engine::kSoundGroups.size()> groups_{1.0f, 1.0f};
  std::array<float, engine::kSoundGroups.size()> groupsHeard_{1.0f, 1.0f};
  LoudnessLeveller effectsLeveller_;
  LoudnessLeveller mixLeveller_;
  PeakLimiter limiter_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace desktop
