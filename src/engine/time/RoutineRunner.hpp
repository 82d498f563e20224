#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/time/Routine.hpp"

namespace engine {

class Component;

using RoutineId = uint64_t;

// Keeps the running routines of a scene and resumes them at the frame's two waiting points.
// A routine belongs to the component it was started on and stops with that component's object.
class RoutineRunner {
 public:
  // Room for as many routines at once as ordinary play runs, taken up front.
  static constexpr size_t kTypicalRoutines = 8;

  RoutineRunner();

  RoutineId Start(Component& owner, Routine routine, uint64_t frame);
  void Stop(RoutineId id);
  void StopOwnedBy(const Component& owner);

  void ResumeNextFrame(uint64_t frame);
  void ResumeEndOfFrame(uint64_t frame);

  size_t Count() const;

 private:
  struct Entry {
    RoutineId id = 0;
    Ref<Component> owner;
    Routine routine;
    uint64_t lastStepFrame = 0;
    bool stopped = false;
  };
  void StepEntry(Entry& entry, uint64_t frame);
  void Resume(RoutineWait wait, uint64_t frame, bool requireEarlierFrame);
  void Prune();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> waiting_;                // kept between passes so a frame allocates nothing
  std::vector<std::unique_ptr<Entry>> spare_;  // freed entries, to be used again
  RoutineId nextId_ = 1;
  int busy_ = 0;
  bool ended_ = false;  // a routine has stopped or finished since the last prune
};

}  // namespace engine
