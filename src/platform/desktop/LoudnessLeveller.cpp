#include "platform/desktop/LoudnessLeveller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {
namespace {

// A meter's loudness of a mean square heard alike on two speakers.
constexpr double kOffsetLufs = -0.691;
constexpr double kBothSpeakers = 2.0;

double Tangent(double hz, int sampleRate) {
  // Under the highest frequency the rate carries, so a slow test rate still makes a filter.
  return std::tan(std::numbers::pi * std::min(hz, 0.45 * sampleRate) / sampleRate);
}

double PerSample(double seconds, int sampleRate) { return std::exp(-1.0 / (seconds * sampleRate)); }

}  // namespace

LoudnessLeveller::LoudnessLeveller(int sampleRate, double targetLufs, double windowSeconds)
    : target_(std::pow(10.0, (targetLufs - kOffsetLufs) / 10.0) / kBothSpeakers),
      blocks_(static_cast<size_t>(std::max(1L, std::lround(windowSeconds / kBlockSeconds))), 0.0),
      blockLength_(static_cast<size_t>(std::max(1L, std::lround(kBlockSeconds * std::max(sampleRate, 1))))),
      attack_(PerSample(kAttackSeconds, std::max(sampleRate, 1))),
      release_(PerSample(kReleaseSeconds, std::max(sampleRate, 1))) {
  const int rate = std::max(sampleRate, 1);
  // The weighting a loudness meter hears through, made for this rate: a lift of 4 dB above
  // about 1.7 kHz and a cut below about 40 Hz.
  {
    const double k = Tangent(1681.974450955533, rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf_.b0 = (vh + vb * k / q + k * k) / a0;
    shelf_.b1 = 2.0 * (k * k - vh) / a0;
    shelf_.b2 = (vh - vb * k / q + k * k) / a0;
    shelf_.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf_.a2 = (1.0 - k / q + k * k) / a0;
  }
  {
    const double k = Tangent(38.13547087602444, rate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    lowCut_.b0 = 1.0;
    lowCut_.b1 = -2.0;
    lowCut_.b2 = 1.0;
    lowCut_.a1 = 2.0 * (k * k - 1.0) / a0;
    lowCut_.a2 = (1.0 - k / q + k * k) / a0;
  }
}

double LoudnessLeveller::shortTermLufs() const {
  const double meanSquare = windowEnergy_ / static_cast<double>(blocks_.size() * blockLength_);
  return kOffsetLufs + 10.0 * std::log10(std::max(kBothSpeakers * meanSquare, 1e-30));
}

void LoudnessLeveller::EndBlock() {
  blocks_[oldest_] = blockEnergy_;
  // Summed afresh each block: a running sum would drift over a long session.
  windowEnergy_ = 0.0;
  for (const double energy : blocks_) windowEnergy_ += energy;
  oldest_ = (oldest_ + 1) % blocks_.size();
  blockEnergy_ = 0.0;
  inBlock_ = 0;
  const double meanSquare = windowEnergy_ / static_cast<double>(blocks_.size() * blockLength_);
  wanted_ = meanSquare > target_ ? std::sqrt(target_ / meanSquare) : 1.0;
}

double LoudnessLeveller::Next(double in) {
  const double weighted = lowCut_.Step(shelf_.Step(in));
  blockEnergy_ += weighted * weighted;
  if (++inBlock_ == blockLength_) EndBlock();
  gain_ = wanted_ + (gain_ - wanted_) * (wanted_ < gain_ ? attack_ : release_);
  return gain_;
}

void LoudnessLeveller::Process(float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<float>(samples[i] * Next(samples[i]));
}

void LoudnessLeveller::Gains(const float* heard, float* gains, size_t count) {
  for (size_t i = 0; i < count; ++i) gains[i] = static_cast<float>(Next(heard[i]));
}

}  // namespace desktop
