#include "content/SoundClips.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundSampleRate;

size_t SampleCount(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Equal temperament, counted in semitones from middle C.
double Pitch(int semitonesFromMiddleC) { return 261.6256 * std::pow(2.0, semitonesFromMiddleC / 12.0); }

// How a note sounds: its mix of harmonics and its envelope.
struct Voice {
  std::array<double, 4> partials{1.0, 0.0, 0.0, 0.0};  // harmonics 1 to 4
  double attack = 0.005;                               // seconds to full level; no note starts with a click
  double decay = 4.0;                                  // exponential fall per second
  double release = 0.03;                               // fade before the note's end, so every note ends in silence
};

// `decay` is exp(-voice.decay * t), which a caller stepping through the samples keeps by itself.
double Envelope(const Voice& voice, double t, double length, double decay) {
  return std::min(1.0, t / voice.attack) * decay * std::clamp((length - t) / voice.release, 0.0, 1.0);
}
double Envelope(const Voice& voice, double t, double length) {
  return Envelope(voice, t, length, std::exp(-voice.decay * t));
}

// A point on the unit circle: a turn by `cycles` of a whole one.
struct Turn {
  double cos = 1.0;
  double sin = 0.0;

  static Turn Of(double cycles) { return {std::cos(2.0 * kPi * cycles), std::sin(2.0 * kPi * cycles)}; }
  friend Turn operator*(Turn a, Turn b) { return {a.cos * b.cos - a.sin * b.sin, a.sin * b.cos + a.cos * b.sin}; }
};

// Samples between two settings of a turning wave from its phase: few enough that the rounding
// of the steps between stays far below anything a sample can hold.
constexpr size_t kResync = 256;

// A sound being made. A loop's notes that run past its end carry on at its start, so the loop
// joins without a seam.
class Track {
 public:
  Track(double seconds, bool loops) : samples_(SampleCount(seconds)), loops_(loops) {}

  // A note from `start` for `length` seconds, its pitch gliding evenly in ratio from `from` to `to` Hz.
  void Note(double start, double length, double from, double to, double gain, const Voice& voice) {
    const double glide = std::pow(to / from, 1.0 / (length * kRate));  // per sample
    double frequency = from;
    double phase = 0.0;  // in cycles
    // The wave's first harmonic turns as a unit vector, one step a sample; the higher harmonics
    // are its powers. Every so often it is set again from the phase itself, so the sound is the
    // one a sine per harmonic per sample would give, at a fraction of the cost.
    Turn first;
    Turn step = Turn::Of(from / kRate);
    const double fall = std::exp(-voice.decay / kRate);
    double decay = 1.0;
    size_t sample = 0;
    Each(start, length, [&](double t) {
      phase += frequency / kRate;
      phase -= std::floor(phase);
      if (sample++ % kResync == 0) {
        first = Turn::Of(phase);
        decay = std::exp(-voice.decay * t);
      } else {
        first = first * step;
        decay *= fall;
      }
      frequency *= glide;
      if (glide != 1.0) step = Turn::Of(frequency / kRate);
      double wave = 0.0;
      Turn harmonic = first;
      for (size_t h = 0; h < voice.partials.size(); ++h) {
        if (h > 0) harmonic = harmonic * first;
        if (voice.partials[h] != 0.0) wave += voice.partials[h] * harmonic.sin;
      }
      return gain * Envelope(voice, t, length, decay) * wave;
    });
  }

  // Moving air: white noise through a low-pass whose corner glides from `from` to `to` Hz, less
  // a low-pass four times slower, which leaves a soft band instead of a hiss.
  void Air(double start, double length, double from, double to, double gain, const Voice& voice) {
    uint32_t noise = 0x2545F491u;  // a fixed seed: the sound is the same on every run
    double fast = 0.0;
    double slow = 0.0;
    Each(start, length, [&](double t) {
      noise = noise * 1664525u + 1013904223u;
      const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
      const double corner = from * std::pow(to / from, t / length);
      fast += (1.0 - std::exp(-2.0 * kPi * corner / kRate)) * (white - fast);
      slow += (1.0 - std::exp(-2.0 * kPi * corner * 0.25 / kRate)) * (white - slow);
      return gain * Envelope(voice, t, length) * (fast - slow);
    });
  }

  // Repeats of the sound `delay` seconds apart, each `feedback` times the last. A loop's echoes
  // wrap around, so its start carries the tail of its end.
  void Echo(double delay, double feedback, double mix) {
    const size_t count = samples_.size();
    const size_t step = SampleCount(delay);
    if (step == 0 || step >= count) return;
    std::vector<double> wet(samples_.begin(), samples_.end());
    for (int pass = 0; pass < (loops_ ? 3 : 1); ++pass) {
      for (size_t i = 0; i < count; ++i) {
        const bool hasPast = loops_ || i >= step;
        wet[i] = samples_[i] + (hasPast ? feedback * wet[(i + count - step) % count] : 0.0);
      }
    }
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
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i;
      if (at >= samples_.size()) {
        if (!loops_) return;
        at %= samples_.size();
      }
      samples_[at] += sample(static_cast<double>(i) / kRate);
    }
  }

  std::vector<double> samples_;
  bool loops_;
};

struct Chord {
  int root;                  // semitones from middle C
  std::array<int, 3> tones;  // the triad, in semitones from middle C
};

constexpr double kTitleBeat = 60.0 / 84.0;
constexpr double kRunBeat = 60.0 / 120.0;

// A slow, quiet round of four chords: pads, a soft bass and a bell arpeggio.
void TitleMusic(Track& track) {
  constexpr double kBeat = kTitleBeat;
  constexpr Chord kChords[] = {{-24, {-12, -8, -5}}, {-27, {-15, -12, -8}}, {-19, {-7, -3, 0}}, {-17, {-5, -1, 2}}};
  const Voice pad{.partials = {1.0, 0.15, 0.05, 0.0}, .attack = 0.6, .decay = 0.25, .release = 0.8};
  const Voice bass{.partials = {1.0, 0.3, 0.0, 0.0}, .attack = 0.02, .decay = 2.5, .release = 0.3};
  const Voice bell{.partials = {1.0, 0.0, 0.2, 0.0}, .attack = 0.004, .decay = 5.0, .release = 0.2};
  for (size_t bar = 0; bar < 4; ++bar) {
    const Chord& chord = kChords[bar];
    const double start = static_cast<double>(bar) * 4 * kBeat;
    for (int tone : chord.tones) track.Note(start, 4 * kBeat, Pitch(tone), Pitch(tone), 0.12, pad);
    track.Note(start, 2 * kBeat, Pitch(chord.root), Pitch(chord.root), 0.2, bass);
    track.Note(start + 2 * kBeat, 2 * kBeat, Pitch(chord.root), Pitch(chord.root), 0.14, bass);
    constexpr int kArpeggio[] = {0, 1, 2, 1, 2, 0, 1, 2};
    for (size_t step = 0; step < 8; ++step) {
      const int tone = chord.tones[static_cast<size_t>(kArpeggio[step])] + 24;
      track.Note(start + static_cast<double>(step) * kBeat * 0.5, 1.2, Pitch(tone), Pitch(tone), 0.08, bell);
    }
  }
  track.Echo(kBeat * 0.75, 0.3, 0.35);
}

// Livelier than the title: a pulsing bass, a soft kick, off-beat air and a quick arpeggio.
void RunMusic(Track& track) {
  constexpr double kBeat = kRunBeat;
  constexpr Chord kChords[] = {{-15, {-3, 0, 4}}, {-19, {-7, -3, 0}}, {-24, {-12, -8, -5}}, {-17, {-5, -1, 2}}};
  const Voice bass{.partials = {1.0, 0.5, 0.2, 0.1}, .attack = 0.005, .decay = 7.0, .release = 0.05};
  const Voice kick{.partials = {1.0, 0.0, 0.0, 0.0}, .attack = 0.002, .decay = 18.0, .release = 0.05};
  const Voice hat{.attack = 0.002, .decay = 50.0, .release = 0.02};
  const Voice pluck{.partials = {1.0, 0.0, 0.15, 0.0}, .attack = 0.003, .decay = 14.0, .release = 0.05};
  for (size_t part = 0; part < 4; ++part) {
    const Chord& chord = kChords[part];
    const double start = static_cast<double>(part) * 2 * kBeat;
    for (int eighth = 0; eighth < 4; ++eighth) {
      const double at = start + eighth * kBeat * 0.5;
      track.Note(at, kBeat * 0.5, Pitch(chord.root), Pitch(chord.root), 0.22, bass);
      track.Air(at + kBeat * 0.25, 0.06, 5000.0, 5000.0, 0.35, hat);
    }
    for (int beat = 0; beat < 2; ++beat) track.Note(start + beat * kBeat, 0.18, 110.0, 45.0, 0.3, kick);
    for (size_t step = 0; step < 8; ++step) {
      const int tone = chord.tones[step % 3] + 12 * static_cast<int>(1 + step / 4);
      track.Note(start + static_cast<double>(step) * kBeat * 0.25, 0.25, Pitch(tone), Pitch(tone), 0.06, pluck);
    }
  }
  track.Echo(kBeat * 0.75, 0.25, 0.2);
}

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

// Up an octave and halfway back: the figure turning over.
void ChangeRole(Track& track) {
  const Voice flip{.partials = {1.0, 0.0, 0.2, 0.0}, .attack = 0.003, .decay = 10.0, .release = 0.02};
  track.Note(0.0, 0.08, Pitch(14), Pitch(26), 0.5, flip);
  track.Note(0.07, 0.11, Pitch(26), Pitch(21), 0.4, flip);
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
  bool loops;
  double peak;
  void (*compose)(Track&);
};

constexpr Recipe kRecipes[] = {
    {"title-music", 16 * kTitleBeat, true, 0.3, TitleMusic},
    {"run-music", 8 * kRunBeat, true, 0.3, RunMusic},
    {"diamond", 0.5, false, 0.5, Diamond},
    {"move", 0.24, false, 0.45, Move},
    {"level-up", 1.2, false, 0.55, LevelUp},
    {"death", 0.5, false, 0.7, Death},
    {"death-echo", 1.5, false, 0.4, DeathEcho},
    {"new-best", 1.4, false, 0.5, NewBest},
    {"change-role", 0.18, false, 0.45, ChangeRole},
    {"go", 0.18, false, 0.5, Go},
};

using ClipMap = std::map<std::string, engine::AudioClip, std::less<>>;

const ClipMap& AllClips() {
  static const ClipMap clips = [] {
    ClipMap made;
    for (const Recipe& recipe : kRecipes) {
      auto samples = std::make_shared<const engine::ClipSamples>([&recipe] {
        Track track(recipe.seconds, recipe.loops);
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
