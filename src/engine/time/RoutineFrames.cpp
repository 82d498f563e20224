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
  std::vector<Sized>& lists = Lists();
  Sized* found = nullptr;
  for (Sized& sized : lists) {
    if (sized.size == size) {
      found = &sized;
      break;
    }
  }
  if (!found) {
    lists.push_back({size, {}});
    found = &lists.back();
    found->free.reserve(2 * kBatch);
  }
  // A size that has run out is given a few more at once, so a new peak of routines running
  // together is met rarely.
  if (found->free.empty()) {
    for (std::size_t i = 0; i < kBatch; ++i) found->free.push_back(::operator new(size));
  }
  void* frame = found->free.back();
  found->free.pop_back();
  return frame;
}

// Every frame given back was taken from its size's list, which is there.
void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
  for (Sized& sized : Lists()) {
    if (sized.size != size) continue;
    try {
      sized.free.push_back(frame);
    } catch (...) {
      ::operator delete(frame);
    }
    return;
  }
  ::operator delete(frame);
}

}  // namespace engine
