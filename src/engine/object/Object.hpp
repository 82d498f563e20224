#pragma once

#include <memory>

namespace engine {

// Base of everything a reference can point at. Its lifetime token dies the moment the object is
// destroyed, so every reference to it reads empty at once, even before its memory is freed.
class Object {
 public:
  Object() = default;
  Object(const Object&) : Object() {}  // a copy is a new object with a life of its own
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  const std::shared_ptr<const void>& Lifetime() const { return lifetime_; }
  bool IsAlive() const { return lifetime_ != nullptr; }

 protected:
  void EndLifetime() { lifetime_.reset(); }

 private:
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace engine
