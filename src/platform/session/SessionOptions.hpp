#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::session {

// Everything that changes how a session plays out, besides its input.
struct SessionOptions {
  enum class Ads { Ready, Never, Skip };
  // Every platform steps the game at this, to the last bit, so a session replays anywhere.
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // The longest session a command line or a replay may ask for: 10^8 frames, 19 days of play at
  // 60 frames a second. The headless runner plays about 20,000 frames a second in an optimised
  // build (4,000 in a debug one) in constant memory, recording or not (a replay is written as it
  // plays, and its session ends where the file is full), so a session at the cap runs for about
  // an hour and a half (seven hours in a debug build); interrupting it with SIGINT or SIGTERM
  // ends it at the next frame and leaves nothing behind.
  static constexpr uint64_t kMaxFrames = 100'000'000;
  // The largest screen side a session may have. A share encodes the whole screen (4 bytes a
  // pixel), so at 8192 x 8192 it costs about 270 MB and 3 s; no phone's screen comes near it.
  static constexpr int kMaxScreenSide = 8192;

  uint64_t seed = 1;
  int runs = 1;
  bool bot = false;
  // The bot stops playing once a run's score reaches this, so the run ends near it; a replay does
  // not keep it, as it keeps the input the bot gave.
  std::optional<int> botStopsAt{};
  Ads ads = Ads::Ready;
  uint64_t maxFrames = 60 * 60 * 10;  // per session: ten minutes of play at 60 frames a second
  float frameTime = kFrameTime;
  std::vector<float> frameTimes{};  // when not empty, frame n lasts frameTimes[n-1] (the last one repeats)
  int screenWidth = 1080;
  int screenHeight = 1920;

  float FrameTime(uint64_t frame) const {
    if (frameTimes.empty()) return frameTime;
    return frame <= frameTimes.size() ? frameTimes[frame - 1] : frameTimes.back();
  }
  static const char* AdsName(Ads ads);
  // False for a name that is not an advertisement mode.
  static bool ParseAds(const std::string& name, Ads& ads);
};

}  // namespace platform::session
