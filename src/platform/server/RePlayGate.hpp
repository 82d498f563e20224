#pragma once

#include <condition_variable>
#include <mutex>

namespace platform::server {

// Bounds the re-plays: at most `slots` run at once and at most `queue` wait for a slot. A request that finds the queue
// full is turned away at once instead of growing it.
class RePlayGate {
 public:
  class Pass {
   public:
    explicit Pass(RePlayGate* gate) : gate_(gate) {}
    Pass(Pass&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    Pass(const Pass&) = delete;
    ~Pass();
    explicit operator bool() const { return gate_ != nullptr; }

   private:
    RePlayGate* gate_;
  };

  RePlayGate(int slots, int queue) : slots_(slots), queue_(queue) {}

  // A pass once a slot is free; an empty one when the queue is full.
  Pass Enter();
  int waiting() const;
  int running() const;

 private:
  void Leave();

  const int slots_;
  const int queue_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int waiting_ = 0;
};

}  // namespace platform::server
