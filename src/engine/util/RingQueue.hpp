#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// A first-in-first-out queue on one growing ring buffer: cycling items through it (pop the front,
// push it at the back) never allocates, unlike std::deque, which frees and takes blocks as it goes.
template <class T>
class RingQueue {
 public:
  using value_type = T;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const RingQueue* queue, size_t index) : queue_(queue), index_(index) {}
    reference operator*() const { return (*queue_)[index_]; }
    pointer operator->() const { return &(*queue_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

   private:
    const RingQueue* queue_ = nullptr;
    size_t index_ = 0;
  };

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  T& front() {
    assert(count_ > 0);
    return items_[head_];
  }
  const T& front() const {
    assert(count_ > 0);
    return items_[head_];
  }
  const T& back() const {
    assert(count_ > 0);
    return (*this)[count_ - 1];
  }
  const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

  void pop_front() {
    assert(count_ > 0);
    head_ = (head_ + 1) % items_.size();
    --count_;
  }
  void push_back(T item) {
    if (count_ == items_.size()) Grow(items_.empty() ? 8 : items_.size() * 2);
    items_[(head_ + count_) % items_.size()] = std::move(item);
    ++count_;
  }
  // Room for `capacity` items at once, taken now rather than as the queue fills.
  void Reserve(size_t capacity) {
    if (capacity > items_.size()) Grow(capacity);
  }

 private:
  void Grow(size_t capacity) {
    std::vector<T> larger(capacity);
    for (size_t i = 0; i < count_; ++i) larger[i] = std::move(items_[(head_ + i) % items_.size()]);
    items_ = std::move(larger);
    head_ = 0;
  }

  std::vector<T> items_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace engine
