#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in-first-out queue on one growing ring buffer: cycling items through it (pop the front,
// push it at the back) never allocates, unlike std::deque, which frees and takes blocks as it goes.
template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  T& front() {
    assert(count_ > 0);
    return items_[head_];
  }
  const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }

  void pop_front() {
    assert(count_ > 0);
    head_ = (head_ + 1) % items_.size();
    --count_;
  }
  void push_back(T item) {
    if (count_ == items_.size()) Grow();
    items_[(head_ + count_) % items_.size()] = std::move(item);
    ++count_;
  }

 private:
  void Grow() {
    std::vector<T> larger(items_.empty() ? 8 : items_.size() * 2);
    for (size_t i = 0; i < count_; ++i) larger[i] = std::move(items_[(head_ + i) % items_.size()]);
    items_ = std::move(larger);
    head_ = 0;
  }

  std::vector<T> items_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace engine
