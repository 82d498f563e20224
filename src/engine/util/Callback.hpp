#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A callable with an identity: two callbacks are the same when they call the same operation on
// the same object, so one can be removed again from the list it was added to. A callback of an
// object's operation holds no std::function, so copying it never allocates.
template <class... Args>
class Callback {
 public:
  template <class T>
  static Callback Of(T& target, void (T::*operation)(Args...)) {
    Callback c;
    c.target_ = &target;
    static_assert(sizeof(operation) <= sizeof(c.operation_));
    std::memcpy(c.operation_.data(), &operation, sizeof(operation));
    c.invoke_ = [](const Callback& self, Args... args) {
      void (T::*call)(Args...);
      std::memcpy(&call, self.operation_.data(), sizeof(call));
      (static_cast<T*>(const_cast<void*>(self.target_))->*call)(std::forward<Args>(args)...);
    };
    return c;
  }
  static Callback Of(void (*function)(Args...)) {
    Callback c;
    static_assert(sizeof(function) <= sizeof(c.operation_));
    std::memcpy(c.operation_.data(), &function, sizeof(function));
    c.invoke_ = [](const Callback& self, Args... args) {
      void (*call)(Args...);
      std::memcpy(&call, self.operation_.data(), sizeof(call));
      call(std::forward<Args>(args)...);
    };
    return c;
  }
  // A callable with an identity of its own: equal only to copies of itself, which share the one
  // function it holds (its address is the identity, alive as long as any copy is).
  static Callback Lambda(std::function<void(Args...)> call) {
    Callback c;
    c.lambda_ = std::make_shared<const std::function<void(Args...)>>(std::move(call));
    c.target_ = c.lambda_.get();
    c.invoke_ = [](const Callback& self, Args... args) { (*self.lambda_)(std::forward<Args>(args)...); };
    return c;
  }

  void operator()(Args... args) const { invoke_(*this, std::forward<Args>(args)...); }
  friend bool operator==(const Callback& a, const Callback& b) {
    return a.target_ == b.target_ && a.operation_ == b.operation_;
  }

 private:
  Callback() = default;
  const void* target_ = nullptr;
  std::array<unsigned char, 16> operation_{};
  void (*invoke_)(const Callback&, Args...) = nullptr;
  std::shared_ptr<const std::function<void(Args...)>> lambda_;  // only for Lambda
};

}  // namespace engine
