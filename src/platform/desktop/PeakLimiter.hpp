#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace desktop {

// Holds a sound's peaks under a ceiling, those a converter makes between the samples included.
// The sound is delayed by a short look-ahead, so the gain comes down smoothly before a peak rather
// than cutting it off: a cut would itself draw new peaks between the samples. Allocates nothing
// after it is made.
class PeakLimiter {
 public:
  // How far ahead the gain looks, and how long it takes to come back after a peak: long enough
  // not to pump on a beat.
  static constexpr double kLookAheadSeconds = 0.0015;
  static constexpr double kReleaseSeconds = 0.12;

  PeakLimiter(int sampleRate, float ceiling);

  // Limits the samples in place; they come out `latency()` samples later than they went in.
  void Process(float* samples, size_t count);
  size_t latency() const { return kHalfTaps + window_; }

 private:
  // The interpolation between samples reads 24 either side: a shorter one misses the peaks of
  // the brighter air sounds by a decibel or more.
  static constexpr size_t kTaps = 48;
  static constexpr size_t kHalfTaps = kTaps / 2;
  static constexpr size_t kBetween = 3;  // points looked at between two samples, as a meter does

  // The loudest of the sample half the taps back and of the points between it and the next.
  float PeakNow() const;

  float ceiling_;
  size_t window_;  // look-ahead, in samples
  float release_;  // per sample, what is left of the way back to full gain
  std::array<std::array<float, kTaps>, kBetween> interpolation_{};
  std::array<float, kTaps> recent_{};  // the newest samples in, oldest first
  std::vector<float> delayed_;         // samples waiting to come out
  std::vector<float> needed_;          // the gain each of them needs alone
  std::vector<float> held_;            // the gain after the release, smoothed over the window
  size_t at_ = 0;                      // where the oldest of the window is, in the three rings
  float released_ = 1.0f;
  double heldSum_;
};

}  // namespace desktop
