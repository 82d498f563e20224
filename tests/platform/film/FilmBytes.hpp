#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/storage/ByteSink.hpp"

namespace testing_support {

// An encoder's bytes kept in memory, to be read back whole; `room` bytes at most, as a full disk.
struct FilmBytes : engine::ByteSink {
  std::string bytes;
  size_t room = std::numeric_limits<size_t>::max();

  bool Append(std::string_view more) override {
    if (more.size() > room - bytes.size()) return false;
    bytes.append(more);
    return true;
  }
  bool Overwrite(uint64_t offset, std::string_view more) override {
    if (offset + more.size() > bytes.size()) return false;
    bytes.replace(static_cast<size_t>(offset), more.size(), more);
    return true;
  }
};

}  // namespace testing_support
