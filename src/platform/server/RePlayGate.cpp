/*
 * Counts the running and waiting callers under one mutex; the Pass from Enter calls Leave when
 * destroyed, which frees the slot and wakes one waiter.
 */
#include "platform/server/RePlayGate.hpp"

namespace platform::server {

RePlayGate::Pass::~Pass() {
  if (gate_) gate_->Leave();
}

RePlayGate::Pass RePlayGate::Enter() {
  std::unique_lock lock(mutex_);
  if (running_ >= slots_) {
    if (waiting_ >= queue_) return Pass(nullptr);
    ++waiting_;
    // Waiting releases mutex_, so Leave can lower running_; the test is repeated on waking, as a
    // newcomer may have taken the slot.
    freed_.wait(lock, [this] { return running_ < slots_; });
    --waiting_;
  }
  ++running_;
  return Pass(this);
}

void RePlayGate::Leave() {
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  freed_.notify_one();
}

int RePlayGate::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

int RePlayGate::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace platform::server
