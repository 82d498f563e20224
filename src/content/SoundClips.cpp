#include "content/SoundClips.hpp"

#include "content/Music.hpp"
#include "content/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

using synth::Pitch;
using synth::Voice;

constexpr double kRate = kSoundSampleRate;

size_t SampleCount(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// A sound being made; what runs past its end is cut there.
class Track {
 public:
  explicit Track(double seconds) : samples_(SampleCount(seconds)) {}

  // A note from `start` for `length` seconds, its pitch gliding evenly in ratio from `from` to `to` Hz.
  void Note(double start, double length, double from, double to, double gain, const Voice& voice) {
    synth::Tone tone(from, to, length, gain, voice, kRate);
    Each(start, length, [&](double) { return tone.Next(); });
  }

  // Moving air: white noise through a low-pass whose corner glides from `from` to `to` Hz, less
  // a low-pass four times slower, which leaves a soft band instead of a hiss.
  void Air(double start, double length, double from, double to, double gain, const Voice& voice) {
    uint32_t noise = 0x2545F491u;  // a fixed seed: the sound is the same on every run
    double fast = 0.0;
    double slow = 0.0;
    Each(start, length, [&](double t) {
      noise = noise * 1664525u + 1013904223u;
      const double white = synth::White(noise);
      const double corner = from * std::pow(to / from, t / length);
      fast += (1.0 - std::exp(-2.0 * synth::kPi * corner / kRate)) * (white - fast);
      slow += (1.0 - std::exp(-2.0 * synth::kPi * corner * 0.25 / kRate)) * (white - slow);
      return gain * synth::Envelope(voice, t, length) * (fast - slow);
    });
  }

  // Repeats of the sound `delay` seconds apart, each `feedback` times the last.
  void Echo(double delay, double feedback, double mix) {
    const size_t count = samples_.size();
    const size_t step = SampleCount(delay);
    if (step == 0 || step >= count) return;
    std::vector<double> wet(samples_.begin(), samples_.end());
    for (size_t i = step; i < count; ++i) wet[i] = samples_[i] + feedback * wet[i - step];
    for (size_t i = 0; i < count; ++i) samples_[i] += mix * (wet[i] - samples_[i]);
  }

  // Scaled so the loudest sample reaches `peak`: every sound sits at a level chosen for it.
  std::vector<float> Finish(double peak) const {
    double loudest = 0.0;
    for (double s : samples_) loudest = std::max(loudest, std::abs(s));
    const double scale = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<float> samples;
    samples.reserve(samples_.size());
    for (double s : samples_) samples.push_back(static_cast<float>(s * scale));
    return samples;
  }

 private:
  template <class Sample>
  void Each(double start, double length, const Sample& sample) {
    const size_t first = SampleCount(start);
    const size_t count = SampleCount(length);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      samples_[first + i] += sample(static_cast<double>(i) / kRate);
    }
  }

  std::vector<double> samples_;
};

// Four quick high bell notes climbing, over a breath of high air.
void Diamond(Track& track) {
  const Voice bell{.partials = {1.0, 0.0, 0.15, 0.0}, .attack = 0.002, .decay = 14.0, .release = 0.05};
  const Voice air{.attack = 0.01, .decay = 12.0, .release = 0.05};
  constexpr int kTones[] = {28, 32, 35, 40};
  for (size_t i = 0; i < 4; ++i) {
    track.Note(static_cast<double>(i) * 0.05, 0.3, Pitch(kTones[i]), Pitch(kTones[i]), 0.3, bell);
  }
  track.Air(0.0, 0.3, 5000.0, 8000.0, 0.2, air);
}

// Air rising past the ear.
void Move(Track& track) {
  const Voice swell{.attack = 0.07, .decay = 8.0, .release = 0.1};
  track.Air(0.0, 0.24, 600.0, 2400.0, 1.0, swell);
}

// A bright major arpeggio that rings on.
void LevelUp(Track& track) {
  const Voice bell{.partials = {1.0, 0.4, 0.0, 0.15}, .attack = 0.003, .decay = 3.5, .release = 0.2};
  constexpr int kTones[] = {12, 16, 19, 24};
  for (size_t i = 0; i < 4; ++i) {
    const double start = static_cast<double>(i) * 0.08;
    track.Note(start, 1.2 - start, Pitch(kTones[i]), Pitch(kTones[i]), 0.3, bell);
  }
}

// A low body blow: a dropping sine with a dull knock on top.
void Death(Track& track) {
  const Voice body{.partials = {1.0, 0.2, 0.0, 0.0}, .attack = 0.002, .decay = 7.0, .release = 0.08};
  const Voice knock{.attack = 0.001, .decay = 40.0, .release = 0.02};
  track.Note(0.0, 0.5, 120.0, 38.0, 1.0, body);
  track.Air(0.0, 0.08, 300.0, 150.0, 0.8, knock);
}

// A tone that sinks two octaves and echoes away, after the thud.
void DeathEcho(Track& track) {
  const Voice fall{.partials = {1.0, 0.0, 0.12, 0.0}, .attack = 0.03, .decay = 1.8, .release = 0.2};
  track.Note(0.0, 1.0, Pitch(7), Pitch(-17), 1.0, fall);
  track.Echo(0.18, 0.3, 0.5);
}

// Four brassy notes up to a held chord.
void NewBest(Track& track) {
  const Voice brass{.partials = {1.0, 0.6, 0.4, 0.25}, .attack = 0.02, .decay = 1.2, .release = 0.15};
  constexpr int kLead[] = {7, 12, 16};
  for (size_t i = 0; i < 3; ++i) {
    track.Note(static_cast<double>(i) * 0.14, 0.14, Pitch(kLead[i]), Pitch(kLead[i]), 0.3, brass);
  }
  for (int tone : {19, 16, 12}) track.Note(0.42, 0.95, Pitch(tone), Pitch(tone), tone == 19 ? 0.3 : 0.16, brass);
}

// Air rushing past as the figure crosses to the other lane, falling away as it lands, under the
// flip of its turning over: up an octave and halfway back. It lasts as long as the figure's
// turn-over does.
void ChangeRole(Track& track) {
  const Voice rush{.attack = 0.05, .decay = 4.0, .release = 0.1};
  const Voice flip{.partials = {1.0, 0.0, 0.2, 0.0}, .attack = 0.003, .decay = 10.0, .release = 0.02};
  track.Air(0.0, 0.25, 3200.0, 600.0, 1.0, rush);
  track.Note(0.0, 0.08, Pitch(14), Pitch(26), 0.16, flip);
  track.Note(0.07, 0.11, Pitch(26), Pitch(21), 0.12, flip);
}

// A short rising blip with a hollow, square-like tone.
void Go(Track& track) {
  const Voice blip{.partials = {1.0, 0.0, 0.3, 0.0}, .attack = 0.003, .decay = 9.0, .release = 0.03};
  track.Note(0.0, 0.18, 880.0, 1320.0, 1.0, blip);
}

// A sound's length and how it is made; its samples are made only when a platform first asks.
struct Recipe {
  const char* name;
  double seconds;
  double peak;
  void (*compose)(Track&);
};

constexpr Recipe kRecipes[] = {
    {"diamond", 0.5, 0.6, Diamond},         {"move", 0.24, 0.7, Move},
    {"level-up", 1.2, 0.6, LevelUp},        {"death", 0.5, 0.7, Death},
    {"death-echo", 1.5, 0.45, DeathEcho},   {"new-best", 1.4, 0.6, NewBest},
    {"change-role", 0.25, 0.7, ChangeRole}, {"go", 0.18, 0.6, Go},
};

using ClipMap = std::map<std::string, engine::AudioClip, std::less<>>;

const ClipMap& AllClips() {
  static const ClipMap clips = [] {
    ClipMap made;
    // The music is made as it plays, never ahead.
    made.emplace("title-music", engine::AudioClip::Streamed("title-music", kSoundSampleRate, TitleMusic));
    made.emplace("run-music", engine::AudioClip::Streamed("run-music", kSoundSampleRate, RunMusic));
    for (const Recipe& recipe : kRecipes) {
      auto samples = std::make_shared<const engine::ClipSamples>([&recipe] {
        Track track(recipe.seconds);
        recipe.compose(track);
        return track.Finish(recipe.peak);
      });
      made.emplace(recipe.name,
                   engine::AudioClip{recipe.name, kSoundSampleRate, SampleCount(recipe.seconds), std::move(samples)});
    }
    return made;
  }();
  return clips;
}

}  // namespace

engine::AudioClip SoundClip(std::string_view name) {
  const auto& clips = AllClips();
  const auto found = clips.find(name);
  if (found == clips.end()) return {std::string(name)};
  return found->second;
}

}  // namespace content
