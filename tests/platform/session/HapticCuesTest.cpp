#include "platform/session/HapticCues.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/Haptics.hpp"
#include "engine/services/Services.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

using platform::session::HapticCues;

// Keeps every buzz it is asked for, in order.
class RecordingHaptics : public engine::Haptics {
 public:
  void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
  std::vector<int> buzzes;
};

struct Play {
  bool bot;  // swipes and taps through the run; the pilot alone only starts it, and the figure soon dies
  uint64_t frames;
  bool vibration = true;
};

// A session from a fresh install, where the first point is a new best.
std::vector<int> BuzzesOf(const Play& play) {
  platform::session::SessionOptions options;
  options.seed = 3;
  options.bot = play.bot;
  options.ads = platform::session::SessionOptions::Ads::Never;
  options.runs = 1;
  options.maxFrames = play.frames;
  const auto haptics = std::make_shared<RecordingHaptics>();
  engine::PlatformPorts ports;
  ports.haptics = haptics;
  const auto session = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
  engine::Scene& scene = session->game().scene();
  scene.settings().SetInt(game::option_key::kVibration, play.vibration ? 1 : 0);
  session->Run([](const platform::session::RunSummary&) {});
  return haptics->buzzes;
}

TEST(HapticCues, ADeathBuzzesOnce) {
  EXPECT_EQ(BuzzesOf({.bot = false, .frames = 600}), std::vector<int>{HapticCues::kDeathMilliseconds});
}

TEST(HapticCues, ANewBestBuzzesOnceInARunHoweverFarItGoesPastIt) {
  EXPECT_EQ(BuzzesOf({.bot = true, .frames = 1200}), std::vector<int>{HapticCues::kNewBestMilliseconds});
}

TEST(HapticCues, NothingBuzzesWithVibrationSwitchedOff) {
  EXPECT_TRUE(BuzzesOf({.bot = false, .frames = 600, .vibration = false}).empty());
  EXPECT_TRUE(BuzzesOf({.bot = true, .frames = 1200, .vibration = false}).empty());
}

}  // namespace
