#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound by name. A platform that plays real sound may carry the sound itself: mono samples
// from -1 to 1 at `sampleRate` per second; without them the platform finds the sound by name.
struct AudioClip {
  std::string name{};
  std::vector<float> samples{};
  int sampleRate = 0;

  bool empty() const { return name.empty(); }
  // Seconds of sound carried; 0 when the clip carries none.
  double length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0.0;
  }
};

}  // namespace engine
