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
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = callbacks_;
    for (const Entry& callback : snapshot) callback(args...);
  }

 private:
  std::vector<Entry> callbacks_;
};

}  // namespace engine
