#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Where routines keep their coroutine frames: a frame that ends goes back to a list of frames of
// its size and the next routine of that size takes it, so routines started in play allocate
// nothing once as many have run at once as will.
class RoutineFrames {
 public:
  static void* Take(std::size_t size);
  static void Give(void* frame, std::size_t size) noexcept;

 private:
  // Enough for the moves a swipe per frame keeps under way at once, so play meets no new peak.
  static constexpr std::size_t kBatch = 16;
  struct Sized {
    std::size_t size;
    std::vector<void*> free;
  };
  static std::vector<Sized>& Lists();
};

}  // namespace engine
