#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

// A weak reference to a scene object, transform or component. It reads as empty once the target
// is destroyed, so "a destroyed instance counts as not registered" needs no special case.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: reads like a plain pointer
  Ref(T* target) : ptr_(target) {  // NOLINT
    if (target) token_ = target->Lifetime();
  }
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::weak_ptr<const void> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
