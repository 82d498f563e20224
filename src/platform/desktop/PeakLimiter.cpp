#include "platform/desktop/PeakLimiter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {
namespace {

double Sinc(double x) { return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, float ceiling)
    : ceiling_(ceiling),
      window_(static_cast<size_t>(std::max(1L, std::lround(kLookAheadSeconds * std::max(sampleRate, 1))))),
      release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * std::max(sampleRate, 1))))),
      delayed_(window_ + 1, 0.0f),
      needed_(window_ + 1, 1.0f),
      held_(window_ + 1, 1.0f),
      heldSum_(static_cast<double>(window_ + 1)) {
  // Lanczos interpolation at a quarter, a half and three quarters of the way from the sample half
  // the taps back to the next, each set of weights summing to one.
  constexpr double kReach = static_cast<double>(kHalfTaps);
  for (size_t point = 0; point < kBetween; ++point) {
    const double at = kReach - 1.0 + static_cast<double>(point + 1) / static_cast<double>(kBetween + 1);
    double sum = 0.0;
    std::array<double, kTaps> weights{};
    for (size_t k = 0; k < kTaps; ++k) {
      const double x = at - static_cast<double>(k);
      weights[k] = Sinc(x) * Sinc(x / kReach);
      sum += weights[k];
    }
    for (size_t k = 0; k < kTaps; ++k) interpolation_[point][k] = static_cast<float>(weights[k] / sum);
  }
}

float PeakLimiter::PeakNow() const {
  float peak = std::abs(recent_[kHalfTaps - 1]);
  for (const auto& weights : interpolation_) {
    float between = 0.0f;
    for (size_t k = 0; k < kTaps; ++k) between += weights[k] * recent_[k];
    peak = std::max(peak, std::abs(between));
  }
  return peak;
}

void PeakLimiter::Process(float* samples, size_t count) {
  const size_t ring = window_ + 1;
  for (size_t i = 0; i < count; ++i) {
    std::copy(recent_.begin() + 1, recent_.end(), recent_.begin());
    recent_.back() = samples[i];
    const float peak = PeakNow();
    delayed_[at_] = recent_[kHalfTaps - 1];
    needed_[at_] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // The oldest sample of the window takes the lowest gain any sample in the window needs, eased
    // back towards full gain after a peak and averaged over the window, so it comes down in a ramp
    // that meets each peak in time.
    const float lowest = *std::min_element(needed_.begin(), needed_.end());
    released_ = std::min(lowest, 1.0f - (1.0f - released_) * release_);
    heldSum_ += static_cast<double>(released_) - static_cast<double>(held_[at_]);
    held_[at_] = released_;
    at_ = (at_ + 1) % ring;
    samples[i] = delayed_[at_] * static_cast<float>(heldSum_ / static_cast<double>(ring));
  }
}

}  // namespace desktop
