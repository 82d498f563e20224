#include "content/Music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/SoundClips.hpp"
#include "content/Synth.hpp"

namespace content {
namespace {

using synth::Pitch;
using synth::Voice;

constexpr double kRate = kSoundSampleRate;
constexpr int kStepsPerBeat = 4;  // the band plays on sixteenths
constexpr int kStepsPerBar = 4 * kStepsPerBeat;
constexpr int kBarsPerPhrase = 4;  // one chord a bar
// The whole band's level: the music sits 6-8 dB under the effects, loud enough to carry a phone's
// speaker between them.
constexpr double kBandLevel = 2.0;

struct Chord {
  int root;                  // semitones from middle C, in the bass's octave
  std::array<int, 3> tones;  // the triad near middle C
};
using Progression = std::array<Chord, kBarsPerPhrase>;

// Who plays in a phrase.
struct Arrangement {
  bool pad;
  bool bass;
  bool arpeggio;
  bool lead;
  bool drums;
};

struct Tune {
  double beat;  // seconds
  uint32_t seed;
  std::vector<Progression> progressions;
  std::vector<Arrangement> arrangements;  // the first opens the tune; later phrases draw from the others
  std::array<int, 5> scale;               // the lead's notes, in semitones within an octave
  Voice pad, bass, arpeggio, lead;
  double padGain, bassGain, arpeggioGain, leadGain, drumGain;
  int arpeggioOctave;  // semitones above the triad
  int leadOctave;
  double leadDensity;  // the chance of a note on each eighth
  bool bassEighths;    // a pulse of eighths, or a long note on the bar's first and third beats
};

// The arpeggio's figures over a bar's eight eighths: which tone of the triad (3 is the root an
// octave up), or -1 for a rest.
constexpr std::array<std::array<int, 8>, 6> kFigures{{
    {0, 1, 2, 3, 2, 1, 0, 1},
    {0, 2, 1, 2, 3, 2, 1, 2},
    {3, 2, 1, 0, 1, 2, 3, 2},
    {0, -1, 2, 1, -1, 3, 2, -1},
    {0, 1, 2, 1, 3, 1, 2, 1},
    {2, 0, 3, 0, 1, 0, 2, -1},
}};

// Its own generator, so the tune never draws on the game's random source.
class Draw {
 public:
  explicit Draw(uint32_t seed) : state_(seed | 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }
  bool Chance(double p) { return static_cast<double>(Next() % 10000u) < p * 10000.0; }

 private:
  uint32_t state_;
};

// Noise through a one-pole filter: a high one for the hats, a low one under the snare's tone.
class Hiss {
 public:
  Hiss() = default;
  Hiss(double length, double gain, double decay, double corner, bool high, uint32_t seed)
      : count_(static_cast<size_t>(length * kRate)),
        gain_(gain),
        fall_(std::exp(-decay / kRate)),
        pole_(std::exp(-2.0 * synth::kPi * corner / kRate)),
        high_(high),
        noise_(seed) {}
  bool done() const { return sample_ >= count_; }
  double Next() {
    ++sample_;
    const double white = synth::White(noise_.Next());
    low_ = white + pole_ * (low_ - white);
    level_ *= fall_;
    const double release = std::min(1.0, static_cast<double>(count_ - sample_) / (0.01 * kRate));
    return gain_ * level_ * release * (high_ ? white - low_ : low_);
  }

 private:
  size_t count_ = 0;
  size_t sample_ = 0;
  double gain_ = 0.0;
  double fall_ = 1.0;
  double pole_ = 0.0;
  bool high_ = true;
  Draw noise_{1};
  double low_ = 0.0;
  double level_ = 1.0;
};

// Repeats of the arpeggio and the lead, each `feedback` times the last: a delay line made once,
// when the tune starts.
class Echo {
 public:
  Echo(double delay, double feedback) : line_(static_cast<size_t>(delay * kRate)), feedback_(feedback) {}
  // The echoes heard now; `dry` goes into the line.
  double Next(double dry) {
    const double wet = line_[at_];
    line_[at_] = dry + wet * feedback_;
    at_ = (at_ + 1) % line_.size();
    return wet;
  }

 private:
  std::vector<double> line_;
  size_t at_ = 0;
  double feedback_;
};

class Band final : public engine::SampleStream {
 public:
  explicit Band(const Tune& tune) : tune_(tune), draw_(tune.seed), echo_(tune.beat * 0.75, 0.3) {
    samplesPerStep_ = tune.beat / kStepsPerBeat * kRate;
  }

  void Fill(float* out, size_t count) override {
    for (size_t i = 0; i < count; ++i) {
      while (static_cast<double>(sample_) >= nextStepAt_) {
        Step();
        ++step_;
        nextStepAt_ = static_cast<double>(step_) * samplesPerStep_;
      }
      ++sample_;
      out[i] = static_cast<float>(Next());
    }
  }

 private:
  static constexpr size_t kTones = 24;
  static constexpr size_t kHisses = 4;

  double Next() {
    double dry = 0.0;
    double sent = 0.0;  // what goes to the echo
    for (Sounding& tone : tones_) {
      if (tone.tone.done()) continue;
      const double sample = tone.tone.Next();
      dry += sample;
      if (tone.echoed) sent += sample;
    }
    for (Hiss& hiss : hisses_) {
      if (!hiss.done()) dry += hiss.Next();
    }
    return kBandLevel * (dry + 0.5 * echo_.Next(sent));
  }

  struct Sounding {
    synth::Tone tone{};
    bool echoed = false;
  };

  void Play(int semitones, double beats, double gain, const Voice& voice, bool echoed = false) {
    PlayGlide(Pitch(semitones), Pitch(semitones), beats * tune_.beat, gain, voice, echoed);
  }
  void PlayGlide(double from, double to, double seconds, double gain, const Voice& voice, bool echoed) {
    // A free place, or else the note closest to its end gives way.
    auto place = std::find_if(tones_.begin(), tones_.end(), [](const Sounding& s) { return s.tone.done(); });
    if (place == tones_.end()) place = tones_.begin() + static_cast<std::ptrdiff_t>(oldest_++ % kTones);
    *place = {synth::Tone(from, to, seconds, gain, voice, kRate), echoed};
  }
  void Hit(double seconds, double gain, double decay, double corner, bool high) {
    hisses_[nextHiss_++ % kHisses] = Hiss(seconds, gain, decay, corner, high, draw_.Next());
  }

  // A new phrase: its chords, who plays, the arpeggio's figure and the lead's motif.
  void BeginPhrase() {
    const int count = static_cast<int>(tune_.progressions.size());
    int chosen = draw_.Below(count);
    if (phrase_ > 0 && count > 1 && chosen == progression_) chosen = (chosen + 1 + draw_.Below(count - 1)) % count;
    progression_ = phrase_ == 0 ? 0 : chosen;
    const int others = static_cast<int>(tune_.arrangements.size()) - 1;
    arrangement_ = tune_.arrangements[phrase_ == 0 ? 0 : static_cast<size_t>(1 + draw_.Below(others))];
    figure_ = static_cast<size_t>(draw_.Below(static_cast<int>(kFigures.size())));
    // Two bars of melody, played twice; the second time its end goes its own way.
    int degree = draw_.Below(5);
    for (int& note : motif_) {
      if (!draw_.Chance(tune_.leadDensity)) {
        note = -1;
        continue;
      }
      degree = std::clamp(degree + draw_.Below(5) - 2, 0, 9);
      note = degree;
    }
    fill_ = draw_.Chance(0.5);
    ++phrase_;
  }

  // The lead's degree as a pitch, held to a tone of the chord on a strong beat.
  int LeadPitch(int degree, const Chord& chord, bool strong) const {
    int pitch = tune_.scale[static_cast<size_t>(degree % 5)] + 12 * (degree / 5) + tune_.leadOctave;
    if (!strong) return pitch;
    int best = pitch;
    int nearest = 99;
    for (int tone : chord.tones) {
      for (int octave = -24; octave <= 36; octave += 12) {
        const int candidate = tone + octave;
        if (std::abs(candidate - pitch) < nearest) {
          nearest = std::abs(candidate - pitch);
          best = candidate;
        }
      }
    }
    return best;
  }

  void Step() {
    const int inPhrase = static_cast<int>(step_ % (kStepsPerBar * kBarsPerPhrase));
    if (inPhrase == 0) BeginPhrase();
    const int bar = inPhrase / kStepsPerBar;
    const int inBar = inPhrase % kStepsPerBar;
    const Chord& chord = tune_.progressions[static_cast<size_t>(progression_)][static_cast<size_t>(bar)];
    const Arrangement& a = arrangement_;
    const bool eighth = inBar % 2 == 0;
    const bool beat = inBar % kStepsPerBeat == 0;

    if (a.pad && inBar == 0) {
      for (int tone : chord.tones) Play(tone, 4.6, tune_.padGain, tune_.pad);
    }
    if (a.bass) {
      if (tune_.bassEighths && eighth) {
        const int octave = inBar % 8 == 6 && draw_.Chance(0.4) ? 12 : 0;
        Play(chord.root + octave, 0.5, tune_.bassGain, tune_.bass);
      } else if (!tune_.bassEighths && inBar % 8 == 0) {
        Play(chord.root, 2.0, tune_.bassGain, tune_.bass);
      }
    }
    if (a.arpeggio && eighth) {
      // Now and then a note of the figure goes elsewhere, so no two bars of it are the same.
      int index = kFigures[figure_][static_cast<size_t>(inBar / 2)];
      if (draw_.Chance(0.2)) index = draw_.Below(5) - 1;
      if (index >= 0) {
        const int tone = index == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<size_t>(index)];
        Play(tone + tune_.arpeggioOctave, 1.2, tune_.arpeggioGain, tune_.arpeggio, true);
      }
    }
    if (a.lead && eighth) {
      const int at = (bar % 2) * 8 + inBar / 2;
      const bool varied = bar == 3 && inBar >= 8;
      int degree = motif_[static_cast<size_t>(at)];
      if (varied && degree >= 0) degree = std::clamp(degree + draw_.Below(3) - 1, 0, 9);
      if (degree >= 0) Play(LeadPitch(degree, chord, beat), 0.9, tune_.leadGain, tune_.lead, true);
    }
    if (a.drums) Drums(bar, inBar, beat, eighth);
  }

  void Drums(int bar, int inBar, bool beat, bool eighth) {
    const double gain = tune_.drumGain;
    const bool lastBeats = bar == kBarsPerPhrase - 1 && inBar >= 12;
    if (fill_ && lastBeats) {
      Hit(0.12, gain * (0.5 + 0.1 * (inBar - 12)), 25.0, 1500.0, false);
      return;
    }
    if (beat) PlayGlide(110.0, 45.0, 0.18, gain * 1.1, kKick, false);
    if (inBar == 4 || inBar == 12) Hit(0.16, gain * 0.7, 22.0, 1800.0, false);
    if (!eighth && inBar % 4 == 2) Hit(0.05, gain * 0.9, 60.0, 6000.0, true);
    if (!eighth && inBar % 4 != 2 && draw_.Chance(0.25)) Hit(0.03, gain * 0.5, 80.0, 6000.0, true);
  }

  static constexpr Voice kKick{.partials = {1.0, 0.0, 0.0, 0.0}, .attack = 0.002, .decay = 18.0, .release = 0.05};

  const Tune& tune_;
  Draw draw_;
  Echo echo_;
  std::array<Sounding, kTones> tones_{};
  std::array<Hiss, kHisses> hisses_{};
  size_t oldest_ = 0;
  size_t nextHiss_ = 0;
  double samplesPerStep_;
  double nextStepAt_ = 0.0;
  uint64_t sample_ = 0;
  uint64_t step_ = 0;
  uint64_t phrase_ = 0;
  int progression_ = 0;
  Arrangement arrangement_{};
  size_t figure_ = 0;
  std::array<int, 16> motif_{};
  bool fill_ = false;
};

// Slow and quiet: pads, a soft bass, a bell arpeggio and a music-box lead, in C.
const Tune kTitle{
    .beat = 60.0 / 84.0,
    .seed = 0x7171E5u,
    .progressions = {{{{-24, {-12, -8, -5}}, {-27, {-15, -12, -8}}, {-19, {-7, -3, 0}}, {-17, {-5, -1, 2}}}},
                     {{{-15, {-3, 0, 4}}, {-19, {-7, -3, 0}}, {-24, {-12, -8, -5}}, {-17, {-5, -1, 2}}}},
                     {{{-19, {-7, -3, 0}}, {-17, {-5, -1, 2}}, {-15, {-3, 0, 4}}, {-22, {-10, -7, -3}}}},
                     {{{-24, {-12, -8, -5}}, {-20, {-8, -5, -1}}, {-15, {-3, 0, 4}}, {-17, {-5, -1, 2}}}}},
    .arrangements = {{true, true, true, false, false},
                     {true, true, true, false, false},
                     {true, true, true, true, false},
                     {true, false, false, true, false},
                     {true, true, false, true, false}},
    .scale = {0, 2, 4, 7, 9},
    .pad = {.partials = {1.0, 0.15, 0.05, 0.0}, .attack = 0.6, .decay = 0.25, .release = 0.8},
    .bass = {.partials = {1.0, 0.3, 0.0, 0.0}, .attack = 0.02, .decay = 2.5, .release = 0.3},
    .arpeggio = {.partials = {1.0, 0.0, 0.2, 0.0}, .attack = 0.004, .decay = 5.0, .release = 0.2},
    .lead = {.partials = {1.0, 0.0, 0.1, 0.05}, .attack = 0.003, .decay = 3.0, .release = 0.15},
    .padGain = 0.05,
    .bassGain = 0.09,
    .arpeggioGain = 0.035,
    .leadGain = 0.06,
    .drumGain = 0.0,
    .arpeggioOctave = 24,
    .leadOctave = 12,
    .leadDensity = 0.45,
    .bassEighths = false,
};

// Livelier: a pulsing bass, drums, a quick arpeggio and a plucked lead over four progressions.
const Tune kRun{
    .beat = 60.0 / 120.0,
    .seed = 0x5E1F00Du,
    .progressions = {{{{-15, {-3, 0, 4}}, {-19, {-7, -3, 0}}, {-24, {-12, -8, -5}}, {-17, {-5, -1, 2}}}},
                     {{{-24, {-12, -8, -5}}, {-17, {-5, -1, 2}}, {-15, {-3, 0, 4}}, {-19, {-7, -3, 0}}}},
                     {{{-15, {-3, 0, 4}}, {-17, {-5, -1, 2}}, {-19, {-7, -3, 0}}, {-17, {-5, -1, 2}}}},
                     {{{-19, {-7, -3, 0}}, {-24, {-12, -8, -5}}, {-17, {-5, -1, 2}}, {-20, {-8, -5, -1}}}}},
    .arrangements = {{false, true, true, false, true},
                     {false, true, true, true, true},
                     {true, true, false, true, true},
                     {true, false, true, false, false},
                     {false, true, true, true, true},
                     {true, true, true, false, true}},
    .scale = {0, 2, 4, 7, 9},
    .pad = {.partials = {1.0, 0.25, 0.1, 0.0}, .attack = 0.3, .decay = 0.4, .release = 0.5},
    .bass = {.partials = {1.0, 0.5, 0.2, 0.1}, .attack = 0.005, .decay = 7.0, .release = 0.05},
    .arpeggio = {.partials = {1.0, 0.0, 0.15, 0.0}, .attack = 0.003, .decay = 14.0, .release = 0.05},
    .lead = {.partials = {1.0, 0.3, 0.15, 0.05}, .attack = 0.004, .decay = 6.0, .release = 0.08},
    .padGain = 0.035,
    .bassGain = 0.09,
    .arpeggioGain = 0.035,
    .leadGain = 0.055,
    .drumGain = 0.12,
    .arpeggioOctave = 12,
    .leadOctave = 12,
    .leadDensity = 0.55,
    .bassEighths = true,
};

}  // namespace

std::unique_ptr<engine::SampleStream> TitleMusic() { return std::make_unique<Band>(kTitle); }
std::unique_ptr<engine::SampleStream> RunMusic() { return std::make_unique<Band>(kRun); }

}  // namespace content
