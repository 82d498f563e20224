#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

// Sets (or, with nullopt, unsets) an environment variable for the lifetime of the object and puts the old
// value back afterwards, so one test's environment never leaks into the next.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string variable, const std::optional<std::string>& value) : name(std::move(variable)) {
    if (const char* old = getenv(name.c_str()); old != nullptr) previous = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(previous); }

  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::string name;
  std::optional<std::string> previous;
};
