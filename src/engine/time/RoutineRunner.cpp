#include "engine/time/RoutineRunner.hpp"

#include <algorithm>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"

namespace engine {
namespace {

struct BusyScope {
  explicit BusyScope(int& shared) : counter(shared) { ++counter; }
  ~BusyScope() { --counter; }
  int& counter;
};

}  // namespace

RoutineRunner::RoutineRunner() {
  entries_.reserve(kTypicalRoutines);
  waiting_.reserve(kTypicalRoutines);
  spare_.reserve(kTypicalRoutines);
  for (size_t i = 0; i < kTypicalRoutines; ++i) spare_.push_back(std::make_unique<Entry>());
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine, uint64_t frame) {
  // An entry freed earlier is used again, so starting routines in play allocates nothing.
  std::unique_ptr<Entry> made;
  if (spare_.empty()) {
    made = std::make_unique<Entry>();
  } else {
    made = std::move(spare_.back());
    spare_.pop_back();
  }
  *made = Entry{nextId_++, Ref<Component>(&owner), std::move(routine), frame};
  entries_.push_back(std::move(made));
  // Keep a raw pointer: the first step may start further routines and grow the list.
  Entry* entry = entries_.back().get();
  const RoutineId id = entry->id;
  StepEntry(*entry, frame);
  Prune();
  return id;
}

void RoutineRunner::StepEntry(Entry& entry, uint64_t frame) {
  const BusyScope busy(busy_);
  entry.lastStepFrame = frame;
  try {
    entry.routine.Step();
  } catch (...) {
    entry.stopped = true;
    ended_ = true;
    throw;
  }
  if (entry.routine.Done()) ended_ = true;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id == id) e->stopped = ended_ = true;
  }
  Prune();
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
  for (auto& e : entries_) {
    if (e->owner.Get() == &owner || !e->owner) e->stopped = ended_ = true;
  }
  Prune();
}

void RoutineRunner::Resume(RoutineWait wait, uint64_t frame, bool requireEarlierFrame) {
  // Only routines already waiting when the pass begins; those that start or wait again during it
  // are left for the next pass.
  waiting_.clear();
  for (auto& e : entries_) {
    if (e->stopped || e->routine.Waiting() != wait) continue;
    if (requireEarlierFrame && e->lastStepFrame >= frame) continue;
    waiting_.push_back(e.get());
  }
  {
    const BusyScope busy(busy_);
    for (Entry* e : waiting_) {
      if (e->stopped) continue;
      const Component* owner = e->owner.Get();
      if (!owner || !owner->gameObject().activeInHierarchy()) {
        e->stopped = ended_ = true;
        continue;
      }
      StepEntry(*e, frame);
    }
  }
  Prune();
}

void RoutineRunner::ResumeNextFrame(uint64_t frame) { Resume(RoutineWait::NextFrame, frame, true); }
void RoutineRunner::ResumeEndOfFrame(uint64_t frame) { Resume(RoutineWait::EndOfFrame, frame, false); }

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped && !e->routine.Done(); }));
}

void RoutineRunner::Prune() {
  // Entries are freed only outside a step or a pass, so no routine is destroyed while it runs
  // (its step may deactivate its own object) and no pass loses an entry it is about to resume.
  if (busy_ > 0 || !ended_) return;
  ended_ = false;
  size_t kept = 0;
  for (std::unique_ptr<Entry>& entry : entries_) {
    if (!entry->stopped && !entry->routine.Done()) {
      entries_[kept++] = std::move(entry);
      continue;
    }
    *entry = Entry{};  // the routine's frame goes now
    spare_.push_back(std::move(entry));
  }
  entries_.resize(kept);
}

}  // namespace engine
