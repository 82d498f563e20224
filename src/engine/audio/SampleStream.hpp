#pragma once

#include <cstddef>

namespace engine {

// Sound made as it plays, with no end of its own: the platform asks for the next samples a
// buffer at a time, on its sound thread, so nothing of it is made before it is heard.
class SampleStream {
 public:
  SampleStream() = default;
  SampleStream(const SampleStream&) = delete;
  SampleStream& operator=(const SampleStream&) = delete;
  virtual ~SampleStream() = default;

  // The next `count` samples, mono from -1 to 1 at the clip's rate.
  virtual void Fill(float* out, size_t count) = 0;
};

}  // namespace engine
