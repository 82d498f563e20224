/*
 * Renders the title and run tunes straight from their sample streams and checks the sound itself.
 * One test takes 64 seconds of each tune, bounds its peak and compares every pair of bars for
 * repeats. The other makes each tune twice and expects identical samples, so a tune may not depend
 * on what was played before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "content/Music.hpp"
#include "content/SoundClips.hpp"

namespace {

constexpr size_t kRate = content::kSoundSampleRate;

// Asks the stream for 512 samples at a time, with a shorter last block when the total is not a
// multiple of 512.
std::vector<float> Render(engine::SampleStream& music, double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t at = 0; at < samples.size(); at += 512)
    music.Fill(samples.data() + at, std::min<size_t>(512, samples.size() - at));
  return samples;
}

// Root mean square, the measure of loudness used below. `count` must be above zero, since the sum
// is divided by it.
double Rms(const float* samples, size_t count) {
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

struct Tune {
  const char* name;
  std::function<std::unique_ptr<engine::SampleStream>()> make;
  double bar;  // seconds
};

// A bar is four beats of 60 / tempo seconds: about 2.86 s at 84 beats a minute, 2 s at 120.
const Tune kTunes[] = {{"title", content::TitleMusic, 4 * 60.0 / 84.0}, {"run", content::RunMusic, 4 * 60.0 / 120.0}};

// Over the first minute and more, no two bars sound alike: the tune does not come round again.
TEST(MusicTest, AMinuteOfEachTuneNeverRepeatsABarAndStaysUnderTheMixCeiling) {
  for (const Tune& tune : kTunes) {
    auto music = tune.make();
    const std::vector<float> samples = Render(*music, 64.0);

    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.15f) << tune.name;
    // The mix's limiter is there for sounds that meet, never for the music alone.
    EXPECT_LT(peak, 0.84f) << tune.name << ": -1.5 dBFS, the mix's ceiling";

    const auto barLength = static_cast<size_t>(tune.bar * kRate);
    // Whole bars only: the run tune gives 32 in 64 seconds, the title tune 22 with the remainder
    // left out.
    const size_t bars = samples.size() / barLength;
    std::vector<float> difference(barLength);
    for (size_t a = 0; a < bars; ++a) {
      for (size_t b = a + 1; b < bars; ++b) {
        const float* first = samples.data() + a * barLength;
        const float* second = samples.data() + b * barLength;
        for (size_t i = 0; i < barLength; ++i) difference[i] = first[i] - second[i];
        // The louder bar sets the scale: if it measures 0.2, the difference must exceed 0.02.
        // Identical bars differ by 0 and fail, and so do two silent ones.
        const double level = std::max(Rms(first, barLength), Rms(second, barLength));
        EXPECT_GT(Rms(difference.data(), barLength), 0.1 * level) << tune.name << ": bar " << b << " repeats bar " << a;
      }
    }
  }
}

TEST(MusicTest, EachPlayOfATuneBeginsTheSameTune) {
  for (const Tune& tune : kTunes) {
    auto first = tune.make();
    auto second = tune.make();
    // Exact equality of floats, with no tolerance: both streams must compute the same samples.
    EXPECT_EQ(Render(*first, 3.0), Render(*second, 3.0)) << tune.name;
  }
}

}  // namespace
