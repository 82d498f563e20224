#pragma once

#include <algorithm>
#include <vector>

#include "engine/util/Callback.hpp"

namespace engine {

// An ordered list of callbacks, each called with the list's argument when the list is invoked.
// The same callback may stand in it more than once.
template <class... Args>
class CallbackList {
 public:
  using Entry = Callback<Args...>;

  void Add(Entry callback) { callbacks_.push_back(std::move(callback)); }
  // Takes out the last occurrence; a callback that is not in the list changes nothing.
  void Remove(const Entry& callback) {
    const auto last = std::find(callbacks_.rbegin(), callbacks_.rend(), callback);
    if (last != callbacks_.rend()) callbacks_.erase(std::next(last).base());
  }
  void Clear() { callbacks_.clear(); }
  bool Empty() const { return callbacks_.empty(); }
  size_t Size() const { return callbacks_.size(); }

  // Calls the list as it stands when the call begins; callbacks may change the list meanwhile.
  // The outermost call copies it into room kept for the purpose, so invoking allocates nothing.
  void Invoke(Args... args) const {
    if (invoking_) {
      const std::vector<Entry> snapshot = callbacks_;
      for (const Entry& callback : snapshot) callback(args...);
      return;
    }
    invoking_ = true;
    snapshot_ = callbacks_;
    try {
      for (const Entry& callback : snapshot_) callback(args...);
    } catch (...) {
      invoking_ = false;
      throw;
    }
    invoking_ = false;
  }

 private:
  std::vector<Entry> callbacks_;
  mutable std::vector<Entry> snapshot_;
  mutable bool invoking_ = false;
};

}  // namespace engine
