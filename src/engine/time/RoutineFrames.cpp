#include "engine/time/RoutineFrames.hpp"

#include <new>

namespace engine {

// One set of lists per thread: a frame is taken and given back by the thread running its routine.
std::vector<RoutineFrames::Sized>& RoutineFrames::Lists() {
  thread_local struct Owned {
    std::vector<Sized> lists;
    ~Owned() {
      for (Sized& sized : lists) {
        for (void* frame : sized.free) ::operator delete(frame);
      }
    }
  } owned;
  return owned.lists;
}

void* RoutineFrames::Take(std::size_t size) {
  for (Sized& sized : Lists()) {
    if (sized.size != size || sized.free.empty()) continue;
    void* frame = sized.free.back();
    sized.free.pop_back();
    return frame;
  }
  return ::operator new(size);
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
  std::vector<Sized>& lists = Lists();
  for (Sized& sized : lists) {
    if (sized.size != size) continue;
    try {
      sized.free.push_back(frame);
    } catch (...) {
      ::operator delete(frame);
    }
    return;
  }
  try {
    lists.push_back({size, {frame}});
  } catch (...) {
    ::operator delete(frame);
  }
}

}  // namespace engine
