#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The components one step of the frame runs, in the order they were created. Components join
// and leave as they come alive or go out of play, so a step costs what is live rather than what
// exists. A pass may change the list as it goes: it then carries on after the last one it ran.
template <class Item>
class StepList {
 public:
  void Insert(Item& item) {
    const auto at = Find(item.stepOrder());
    if (at != items_.end() && *at == &item) return;
    items_.insert(at, &item);
    ++version_;
  }
  void Remove(Item& item) {
    const auto at = Find(item.stepOrder());
    if (at == items_.end() || *at != &item) return;
    items_.erase(at);
    ++version_;
  }
  size_t size() const { return items_.size(); }

  // Calls `step` for each item, in order, that is in the list when the pass reaches it and was
  // created before `limit`.
  template <class Step>
  void ForEach(uint64_t limit, Step step) {
    uint64_t seen = version_;
    uint64_t next = 0;  // the lowest order the pass may still run
    for (size_t i = 0;;) {
      if (seen != version_) {
        i = static_cast<size_t>(Find(next) - items_.begin());
        seen = version_;
      }
      if (i >= items_.size()) return;
      Item& item = *items_[i++];
      if (item.stepOrder() >= limit) return;
      next = item.stepOrder() + 1;
      step(item);
    }
  }

 private:
  typename std::vector<Item*>::iterator Find(uint64_t order) {
    return std::lower_bound(items_.begin(), items_.end(), order,
                            [](const Item* item, uint64_t o) { return item->stepOrder() < o; });
  }

  std::vector<Item*> items_;  // by stepOrder()
  uint64_t version_ = 0;
};

}  // namespace engine
