#include "platform/desktop/PeakLimiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using desktop::PeakLimiter;

constexpr int kRate = 22050;
constexpr float kCeiling = 0.84f;
constexpr float kMinusOneDecibel = 0.891f;

// The signal's true peak as a meter finds it: sixteen points between each two samples, by a long
// windowed sinc, far finer than the limiter's own look.
float TruePeak(const std::vector<float>& samples) {
  constexpr int kReach = 32;
  constexpr int kPoints = 16;
  const auto sinc = [](double x) { return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); };
  float peak = 0.0f;
  for (size_t n = kReach; n + kReach < samples.size(); ++n) {
    for (int p = 0; p < kPoints; ++p) {
      const double at = static_cast<double>(n) + static_cast<double>(p) / kPoints;
      double value = 0.0;
      for (size_t k = n - kReach + 1; k <= n + kReach; ++k) {
        const double x = at - static_cast<double>(k);
        value += samples[k] * sinc(x) * sinc(x / kReach);
      }
      peak = std::max(peak, static_cast<float>(std::abs(value)));
    }
  }
  return peak;
}

std::vector<float> Sine(double hz, double amplitude, double phase, size_t count) {
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate + phase));
  }
  return samples;
}

// White noise through a one-pole low-pass at `cornerHz`, as the game's air is made.
std::vector<float> Hiss(float cornerHz, float gain, size_t count) {
  std::vector<float> samples(count);
  uint32_t state = 1;
  float low = 0.0f;
  const float pole = std::exp(-2.0f * std::numbers::pi_v<float> * cornerHz / kRate);
  for (float& s : samples) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    low = white + pole * (low - white);
    s = gain * low;
  }
  return samples;
}

std::vector<float> Limited(std::vector<float> samples, size_t buffer = 512) {
  PeakLimiter limiter(kRate, kCeiling);
  for (size_t at = 0; at < samples.size(); at += buffer) {
    limiter.Process(samples.data() + at, std::min(buffer, samples.size() - at));
  }
  return samples;
}

// Loud sounds that a plain sample limit would let through between the samples: a quarter of the
// rate whose samples fall halfway between its crests, and a burst straight out of silence.
TEST(PeakLimiterTest, PeaksBetweenTheSamplesStayUnderTheCeiling) {
  std::vector<float> burst(kRate / 4, 0.0f);
  const std::vector<float> loud = Sine(3100.0, 1.6, 0.3, kRate / 4);
  burst.insert(burst.end(), loud.begin(), loud.end());
  const struct Case {
    const char* name;
    std::vector<float> samples;
  } cases[] = {
      {"a quarter of the rate, sampled between its crests", Sine(kRate / 4.0, 1.1, std::numbers::pi / 4.0, kRate / 2)},
      {"a burst out of silence", burst},
      {"loud hiss, as bright as the game's brightest air", Hiss(8000.0f, 3.0f, kRate / 2)},
  };
  for (const Case& c : cases) {
    ASSERT_GT(TruePeak(c.samples), 1.0f) << c.name << ": loud to begin with";
    // The ceiling is -1.5 dB; the points the limiter looks at may miss a crest by less than 0.5 dB.
    EXPECT_LE(TruePeak(Limited(c.samples)), kMinusOneDecibel) << c.name;
  }
}

// A sound under the ceiling comes out as it went in, only later; one buffer size or another alike.
TEST(PeakLimiterTest, QuietSoundPassesUntouchedAfterTheLookAhead) {
  const std::vector<float> quiet = Sine(440.0, 0.7, 0.0, 4000);
  const size_t latency = PeakLimiter(kRate, kCeiling).latency();
  EXPECT_LT(latency, static_cast<size_t>(kRate / 200)) << "under 5 ms";
  for (const size_t buffer : {1u, 64u, 512u}) {
    const std::vector<float> out = Limited(quiet, buffer);
    for (size_t i = 0; i < latency; ++i) EXPECT_EQ(out[i], 0.0f) << i;
    for (size_t i = latency; i < out.size(); ++i) ASSERT_NEAR(out[i], quiet[i - latency], 1e-6f) << buffer << " " << i;
  }
}

}  // namespace
