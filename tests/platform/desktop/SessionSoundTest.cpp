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
    mix_.Play(source);
  }
  void Stop(const engine::AudioSource& source) override {
    MixUpTo(source.scene().time());
    mix_.Stop(source);
  }
  void SetMasterVolume(float volume) override { mix_.SetMasterVolume(volume); }
  void SetGroupVolume(engine::SoundGroup group, float volume) override { mix_.SetGroupVolume(group, volume); }

  void MixUpTo(double seconds) {
    const auto until = static_cast<size_t>(std::lround(seconds * content::kSoundSampleRate));
    while (samples < until) {
      const size_t count = std::min(kBuffer, until - samples);
      mix_.Render(buffer_.data(), count);
      for (size_t i = 0; i < count; ++i) {
        const float size = std::abs(buffer_[i]);
        clipped += size >= 1.0f;
        peak = std::max(peak, size);
      }
      samples += count;
    }
  }

  size_t samples = 0;
  size_t clipped = 0;
  float peak = 0.0f;

 private:
  desktop::SoundMix mix_{content::kSoundSampleRate};
  std::vector<float> buffer_ = std::vector<float>(kBuffer);
};

// Two minutes of the game as the bot plays it, and as a player who never touches the screen
// after the start, dying again and again: the music's changes and the death sounds over it.
TEST(SessionSoundTest, TwoMinutesOfPlayNeverClip) {
  constexpr uint64_t kFrames = 2 * 60 * 60;
  const struct Case {
    const char* name;
    bool bot;
    uint64_t seed;
  } cases[] = {{"bot", true, 1}, {"no bot", false, 3}};
  for (const Case& c : cases) {
    platform::session::SessionOptions options;
    options.seed = c.seed;
    options.bot = c.bot;
    options.runs = 1000;
    options.maxFrames = kFrames;
    SessionMix mix;
    auto session = platform::headless::HeadlessSession::Create(
        options, nullptr, false, {}, [&mix](engine::Scene& scene) { scene.audio().SetDevice(&mix); });
    ASSERT_TRUE(session);
    session->Run([](const platform::session::RunSummary&) {});
    mix.MixUpTo(session->game().scene().time());
    session->game().scene().audio().SetDevice(nullptr);
    std::cout << c.name << ": " << mix.clipped << " clipped of " << mix.samples << " samples, peak " << mix.peak
              << "\n";
    EXPECT_GE(mix.samples, 119u * content::kSoundSampleRate) << c.name;
    EXPECT_EQ(mix.clipped, 0u) << c.name;
    EXPECT_GT(mix.peak, 0.2f) << c.name << ": the session is heard";
  }
}

}  // namespace
