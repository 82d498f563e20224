#pragma once

namespace engine {

// Where the audio sources play: the master volume and the platform's audio device.
class AudioOut {
 public:
  float masterVolume = 1.0f;
};

}  // namespace engine
