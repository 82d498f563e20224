#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace content::synth {

inline constexpr double kPi = 3.14159265358979323846;

// Equal temperament, counted in semitones from middle C.
// White noise in -1..1 from the top 24 bits of a generator's word.
inline double White(uint32_t bits) { return static_cast<double>(bits >> 8) / static_cast<double>(1u << 23) - 1.0; }

inline double Pitch(int semitonesFromMiddleC) { return 261.6256 * std::pow(2.0, semitonesFromMiddleC / 12.0); }

// How a note sounds: its mix of harmonics and its envelope.
struct Voice {
  std::array<double, 4> partials{1.0, 0.0, 0.0, 0.0};  // harmonics 1 to 4
  double attack = 0.005;                               // seconds to full level; no note starts with a click
  double decay = 4.0;                                  // exponential fall per second
  double release = 0.03;                               // fade before the note's end, so every note ends in silence
};

// `decay` is exp(-voice.decay * t), which a caller stepping through the samples keeps by itself.
inline double Envelope(const Voice& voice, double t, double length, double decay) {
  return std::min(1.0, t / voice.attack) * decay * std::clamp((length - t) / voice.release, 0.0, 1.0);
}
inline double Envelope(const Voice& voice, double t, double length) {
  return Envelope(voice, t, length, std::exp(-voice.decay * t));
}

// A point on the unit circle: a turn by `cycles` of a whole one.
struct Turn {
  double cos = 1.0;
  double sin = 0.0;

  static Turn Of(double cycles) { return {std::cos(2.0 * kPi * cycles), std::sin(2.0 * kPi * cycles)}; }
  friend Turn operator*(Turn a, Turn b) { return {a.cos * b.cos - a.sin * b.sin, a.sin * b.cos + a.cos * b.sin}; }
};

// One note sounding, a sample at a time: `length` seconds from its start, its pitch gliding
// evenly in ratio from `from` to `to` Hz.
class Tone {
 public:
  Tone() = default;
  Tone(double from, double to, double length, double gain, const Voice& voice, double rate)
      : voice_(voice),
        rate_(rate),
        length_(length),
        gain_(gain),
        count_(static_cast<size_t>(std::lround(length * rate))),
        frequency_(from),
        glide_(std::pow(to / from, 1.0 / (length * rate))),
        step_(Turn::Of(from / rate)),
        fall_(std::exp(-voice.decay / rate)) {}

  bool done() const { return sample_ >= count_; }

  // The wave's first harmonic turns as a unit vector, one step a sample; the higher harmonics
  // are its powers. Every so often it is set again from the phase itself, so the sound is the
  // one a sine per harmonic per sample would give, at a fraction of the cost.
  double Next() {
    const double t = static_cast<double>(sample_) / rate_;
    phase_ += frequency_ / rate_;
    phase_ -= std::floor(phase_);
    if (sample_++ % kResync == 0) {
      first_ = Turn::Of(phase_);
      decay_ = std::exp(-voice_.decay * t);
    } else {
      first_ = first_ * step_;
      decay_ *= fall_;
    }
    frequency_ *= glide_;
    if (glide_ != 1.0) step_ = Turn::Of(frequency_ / rate_);
    double wave = 0.0;
    Turn harmonic = first_;
    for (size_t h = 0; h < voice_.partials.size(); ++h) {
      if (h > 0) harmonic = harmonic * first_;
      if (voice_.partials[h] != 0.0) wave += voice_.partials[h] * harmonic.sin;
    }
    return gain_ * Envelope(voice_, t, length_, decay_) * wave;
  }

 private:
  // Samples between two settings of the turning wave from its phase: few enough that the
  // rounding of the steps between stays far below anything a sample can hold.
  static constexpr size_t kResync = 256;

  Voice voice_{};
  double rate_ = 1.0;
  double length_ = 0.0;
  double gain_ = 0.0;
  size_t count_ = 0;
  size_t sample_ = 0;
  double frequency_ = 0.0;
  double glide_ = 1.0;
  double phase_ = 0.0;  // in cycles
  Turn first_{};
  Turn step_{};
  double fall_ = 1.0;
  double decay_ = 1.0;
};

}  // namespace content::synth
