#pragma once

#include <cstddef>
#include <vector>

namespace desktop {

// Keeps a sound's loudness over the last few seconds from rising past a target: when a run is
// dense with effects the gain comes down within a second or so, and goes back up slowly once
// the run calms, so the mix is as loud in a long run as in a short one. It never raises a sound.
// The loudness is read as a meter reads it (weighted for the ear, the sound played on both
// speakers); the gain moves once a block and glides sample by sample in between. Allocates
// nothing after it is made.
class LoudnessLeveller {
 public:
  // The stretch a short-term meter reads over, and how often the gain looks at its window.
  static constexpr double kShortTermSeconds = 3.0;
  static constexpr double kBlockSeconds = 0.1;
  // How fast the gain glides down to what the window needs, and back up once it needs less.
  static constexpr double kAttackSeconds = 0.4;
  static constexpr double kReleaseSeconds = 4.0;

  // `windowSeconds` is the stretch it reads, a short-term meter's unless told.
  LoudnessLeveller(int sampleRate, double targetLufs, double windowSeconds = kShortTermSeconds);

  // Levels the samples in place, with no delay.
  void Process(float* samples, size_t count);
  // Listens to `heard` and gives the gain each of its samples calls for, for sounds made beside it.
  void Gains(const float* heard, float* gains, size_t count);
  // The loudness of the last window as it came in, in LUFS (the sound played on both speakers).
  double shortTermLufs() const;
  float gain() const { return static_cast<float>(gain_); }

 private:
  // A second-order section of the ear's weighting, in direct form II transposed.
  struct Section {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
    double Step(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };

  // Hears one sample and gives the gain it plays at.
  double Next(double in);
  void EndBlock();

  double target_;               // the most mean square the window may hold, weighted, before the gain comes down
  Section shelf_;               // the head's lift of the highs
  Section lowCut_;              // the ear's deafness to the lowest lows
  std::vector<double> blocks_;  // each block's weighted energy over the window, a ring
  size_t oldest_ = 0;
  double windowEnergy_ = 0.0;
  size_t blockLength_;
  size_t inBlock_ = 0;
  double blockEnergy_ = 0.0;
  double wanted_ = 1.0;  // the gain the window calls for
  double gain_ = 1.0;
  double attack_;   // per sample, what is left of the way down to the wanted gain
  double release_;  // and of the way back up
};

}  // namespace desktop
