#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <vector>

#include "content/SoundClips.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/Scene.hpp"
#include "platform/desktop/SoundMix.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

// A session's sound through the game's own mixer into a buffer, at the pace of the game's clock:
// before each play or stop the mix is made up to the moment it comes, as a device's buffers would.
class SessionMix final : public engine::AudioDevice {
 public:
  static constexpr size_t kBuffer = 512;

  void Play(const engine::AudioSource& source) override {
    MixUpTo(source.scene().time());
    if (source.clip.name == "death") deaths.push_back(samples);
    mix_.Play(source);
  }
  void Stop(const engine::AudioSource& source) override {
    MixUpTo(source.scene().time());
    mix_.Stop(source);
  }
  void SetMasterVolume(float volume) override { mix_.SetMasterVolume(volume); }
  void SetGroupVolume(engine::SoundGroup group, float volume) override { mix_.SetGroupVolume(group, volume); }

  void MixUpTo(double seconds) {
    const auto until = std::min(heard.size(), static_cast<size_t>(std::lround(seconds * content::kSoundSampleRate)));
    while (samples < until) {
      const size_t count = std::min(kBuffer, until - samples);
      mix_.Render(heard.data() + samples, count);
      for (size_t i = samples; i < samples + count; ++i) {
        const float size = std::abs(heard[i]);
        clipped += size >= 1.0f;
        peak = std::max(peak, size);
      }
      samples += count;
    }
  }

  // How loud the mix is over `seconds` from the sample `from` on.
  double Loudness(size_t from, double seconds) const {
    const size_t count = static_cast<size_t>(seconds * content::kSoundSampleRate);
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < samples; ++i) sum += static_cast<double>(heard[i]) * heard[i];
    return std::sqrt(sum / static_cast<double>(count));
  }

  std::vector<float> heard = std::vector<float>(kMaxSeconds * content::kSoundSampleRate);
  size_t samples = 0;
  size_t clipped = 0;
  float peak = 0.0f;
  std::vector<size_t> deaths;  // where the death sound began, in samples

 private:
  static constexpr size_t kMaxSeconds = 130;

  desktop::SoundMix mix_{content::kSoundSampleRate};
};

// Two minutes of the game as the bot plays it, and as a player who never touches the screen
// after the start, dying again and again: the music's changes and the death sounds over it. Each
// death is heard at once, above the music.
TEST(SessionSoundTest, TwoMinutesOfPlayNeverClipAndEachDeathIsHeard) {
  constexpr uint64_t kFrames = 2 * 60 * 60;
  const struct Case {
    const char* name;
    bool bot;
    uint64_t seed;
    size_t deaths;
  } cases[] = {{"bot", true, 1, 0}, {"no bot", false, 3, 14}};
  for (const Case& c : cases) {
    platform::session::SessionOptions options;
    options.seed = c.seed;
    options.bot = c.bot;
    options.runs = 1000;
    options.maxFrames = kFrames;
    SessionMix mix;
    engine::PlatformPorts ports;
    ports.audio = &mix;
    auto session = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
    ASSERT_TRUE(session);
    session->Run([](const platform::session::RunSummary&) {});
    mix.MixUpTo(session->game().scene().time());
    session->game().scene().audio().SetDevice(nullptr);
    std::cout << c.name << ": " << mix.clipped << " clipped of " << mix.samples << " samples, peak " << mix.peak
              << "\n";
    EXPECT_GE(mix.samples, 119u * content::kSoundSampleRate) << c.name;
    EXPECT_EQ(mix.clipped, 0u) << c.name;
    EXPECT_GT(mix.peak, 0.2f) << c.name << ": the session is heard";
    EXPECT_EQ(mix.deaths.size(), c.deaths) << c.name;
    for (const size_t death : mix.deaths) {
      const size_t before = death - std::min<size_t>(death, content::kSoundSampleRate / 10);
      EXPECT_GT(mix.Loudness(death, 0.1), 2.0 * mix.Loudness(before, 0.1)) << c.name << ": the death at " << death;
    }
  }
}

}  // namespace
