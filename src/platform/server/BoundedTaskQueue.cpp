/*
 * Hands tasks from enqueue to the worker threads in arrival order, through one deque guarded by
 * mutex_. Workers sleep on ready_ until there is a task, and a producer sleeps on roomy_ while the
 * deque is full. shutdown sets stopping_, wakes both sides and joins the workers.
 */
#include "platform/server/BoundedTaskQueue.hpp"

namespace platform::server {

BoundedTaskQueue::BoundedTaskQueue(int workers, int capacity) : capacity_(static_cast<size_t>(capacity)) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

BoundedTaskQueue::~BoundedTaskQueue() { shutdown(); }

void BoundedTaskQueue::enqueue(std::function<void()> task) {
  {
    std::unique_lock lock(mutex_);
    roomy_.wait(lock, [this] { return tasks_.size() < capacity_ || stopping_; });
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void BoundedTaskQueue::shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Lets the destructor follow an explicit shutdown without joining twice.
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  ready_.notify_all();
  roomy_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

int BoundedTaskQueue::length() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(tasks_.size());
}

void BoundedTaskQueue::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return !tasks_.empty() || stopping_; });
      if (tasks_.empty()) return;  // stopping, and nothing left to finish
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    roomy_.notify_one();
    // Runs outside the lock and no longer counts towards capacity_: 4 workers and a capacity of 8
    // allow 12 tasks in hand.
    task();
  }
}

}  // namespace platform::server
