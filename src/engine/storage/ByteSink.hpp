#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Where a writer's bytes go, in order, with bytes already written changed in place when something they
// hold is only known at the end (a count in a header).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the bytes could not all be kept.
  virtual bool Append(std::string_view bytes) = 0;
  virtual bool Overwrite(uint64_t offset, std::string_view bytes) = 0;
};

}  // namespace engine
