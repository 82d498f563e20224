#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::session {

// Everything that changes how a session plays out, besides its input.
struct SessionOptions {
  enum class Ads { Ready, Never, Skip };
  // Every platform steps the game at this, to the last bit, so a session replays anywhere.
  static constexpr float kFrameTime = 1.0f / 60.0f;

  uint64_t seed = 1;
  int runs = 1;
  bool bot = false;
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
