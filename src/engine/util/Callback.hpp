#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace engine {

// A callable with an identity: two callbacks are the same when they call the same operation on
// the same object, so one can be removed again from the list it was added to.
template <class... Args>
class Callback {
 public:
  template <class T>
  static Callback Of(T& target, void (T::*operation)(Args...)) {
    Callback c;
    c.target_ = &target;
    static_assert(sizeof(operation) <= sizeof(c.operation_));
    std::memcpy(c.operation_.data(), &operation, sizeof(operation));
    c.call_ = [&target, operation](Args... args) { (target.*operation)(std::forward<Args>(args)...); };
    return c;
  }
  static Callback Of(void (*function)(Args...)) {
    Callback c;
    static_assert(sizeof(function) <= sizeof(c.operation_));
    std::memcpy(c.operation_.data(), &function, sizeof(function));
    c.call_ = function;
    return c;
  }
  // A callable with an identity of its own: equal only to copies of itself.
  static Callback Lambda(std::function<void(Args...)> call) {
    static uint64_t nextIdentity = 0;
    Callback c;
    const uint64_t identity = ++nextIdentity;
    std::memcpy(c.operation_.data(), &identity, sizeof(identity));
    c.target_ = &nextIdentity;
    c.call_ = std::move(call);
    return c;
  }

  void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
  friend bool operator==(const Callback& a, const Callback& b) {
    return a.target_ == b.target_ && a.operation_ == b.operation_;
  }

 private:
  Callback() = default;
  const void* target_ = nullptr;
  std::array<unsigned char, 16> operation_{};
  std::function<void(Args...)> call_;
};

}  // namespace engine
