#pragma once

#include <cstddef>
#include <exception>
#include <utility>

#include "engine/time/Coroutine.hpp"
#include "engine/time/RoutineFrames.hpp"

namespace engine {

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, EndOfFrame };

// A stepwise routine: a C++20 coroutine started on a component with Component::StartCoroutine.
// Its first step runs inside that call; `co_await NextFrame{}` resumes it after the next frame's
// updates, `co_await EndOfFrame{}` once the current frame has been drawn.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
    coroutines::suspend_always initial_suspend() noexcept { return {}; }
    coroutines::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }
  };
  using Handle = coroutines::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  RoutineWait Waiting() const { return handle_ ? handle_.promise().wait : RoutineWait::None; }

  // Runs the routine up to its next wait (or its end). A failure inside it reaches the caller.
  void Step() {
    if (Done()) return;
    handle_.promise().wait = RoutineWait::None;
    handle_.resume();
    if (auto failure = std::exchange(handle_.promise().failure, nullptr)) std::rethrow_exception(failure);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

template <RoutineWait kWait>
struct RoutineAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = kWait; }
  void await_resume() const noexcept {}
};

struct NextFrame : RoutineAwaiter<RoutineWait::NextFrame> {};
struct EndOfFrame : RoutineAwaiter<RoutineWait::EndOfFrame> {};

}  // namespace engine
