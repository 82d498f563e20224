#include "platform/desktop/LoudnessLeveller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using desktop::LoudnessLeveller;

constexpr int kRate = 22050;
constexpr double kTarget = -17.0;

// A tone near 1 kHz, where a meter's weighting gives and takes nothing: heard on two speakers,
// its loudness in LUFS is its crest's level in dB. `on` of each `period` seconds, silent between.
std::vector<float> Tone(double level, double seconds, double on = 1.0, double period = 1.0) {
  const double amplitude = std::pow(10.0, level / 20.0);
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const bool sounding = std::fmod(t, period) < on;
    samples[i] = sounding ? static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 997.0 * t)) : 0.0f;
  }
  return samples;
}

std::vector<float> Levelled(std::vector<float> samples) {
  LoudnessLeveller leveller(kRate, kTarget);
  for (size_t at = 0; at < samples.size(); at += 512) {
    leveller.Process(samples.data() + at, std::min<size_t>(512, samples.size() - at));
  }
  return samples;
}

// The crest's level in dB of a tone's samples from `from` seconds on.
double CrestLevel(const std::vector<float>& samples, double from, double seconds) {
  double sum = 0.0;
  const auto first = static_cast<size_t>(from * kRate);
  const auto count = static_cast<size_t>(seconds * kRate);
  for (size_t i = first; i < first + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return 10.0 * std::log10(2.0 * sum / static_cast<double>(count));
}

// A burst of effects far over the target comes down to it within the meter's window, however
// loud; passages under the target, sparse or steady, come out exactly as they went in.
TEST(LoudnessLevellerTest, DenseBurstsComeDownToTheTargetWithinTheWindowAndQuietPassagesStayAsTheyAre) {
  std::vector<float> afterSilence(2 * kRate, 0.0f);
  const std::vector<float> burst = Tone(-6.0, 8.0);
  afterSilence.insert(afterSilence.end(), burst.begin(), burst.end());
  const struct Case {
    const char* name;
    std::vector<float> samples;
    double burstAt;  // seconds; below 0 when nothing is over the target
  } cases[] = {
      {"a steady burst 11 dB over", Tone(-6.0, 8.0), 0.0},
      {"a burst 16 dB over, out of silence", afterSilence, 2.0},
      {"a burst of blips, 12 dB over on average", Tone(-2.0, 8.0, 0.05, 0.1), 0.0},
      {"a blip now and then, each far over", Tone(-6.0, 8.0, 0.05, 2.0), -1.0},
      {"a steady quiet tone", Tone(-20.0, 8.0), -1.0},
  };
  for (const Case& c : cases) {
    const std::vector<float> out = Levelled(c.samples);
    if (c.burstAt < 0.0) {
      for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], c.samples[i]) << c.name << " at " << i;
      continue;
    }
    const double window = LoudnessLeveller::kShortTermSeconds;
    EXPECT_GT(CrestLevel(out, c.burstAt, 0.1), kTarget + 5.0) << c.name << ": heard at first as it is";
    EXPECT_NEAR(CrestLevel(out, c.burstAt + window, 1.0), kTarget, 1.0) << c.name << ": down by the window's end";
    EXPECT_NEAR(CrestLevel(out, c.burstAt + window + 1.0, 3.0), kTarget, 1.0) << c.name << ": and held there";
  }
}

// Once a burst has passed, the gain comes back over seconds rather than jumping, and all the way.
TEST(LoudnessLevellerTest, GainComesBackSlowlyAfterABurst) {
  LoudnessLeveller leveller(kRate, kTarget);
  std::vector<float> loud = Tone(-6.0, 6.0);
  leveller.Process(loud.data(), loud.size());
  const float held = leveller.gain();
  EXPECT_NEAR(20.0 * std::log10(held), kTarget + 6.0, 1.5) << "the burst brought it down by its excess";
  const std::vector<float> quiet = Tone(-30.0, 1.0);
  const auto second = [&leveller, &quiet] {
    std::vector<float> samples = quiet;
    leveller.Process(samples.data(), samples.size());
  };
  second();
  EXPECT_LT(leveller.gain(), 0.5f) << "a second later, most of the way still to go";
  for (int more = 0; more < 30; ++more) second();
  EXPECT_NEAR(leveller.gain(), 1.0f, 1e-3f);
  EXPECT_NEAR(leveller.shortTermLufs(), -30.0, 0.5) << "the meter reads the tone as a meter would";
}

}  // namespace
