#pragma once

#include <cstdint>
#include <limits>

namespace platform::film {

// Which of a replay's frames a film shows: every `every`th from `from` up to `to`, both counted
// from 1 as the trace counts them.
struct FilmCut {
  uint64_t from = 1;
  uint64_t to = std::numeric_limits<uint64_t>::max();
  uint64_t every = 1;

  bool Takes(uint64_t frame) const { return frame >= from && frame <= to && (frame - from) % every == 0; }
};

}  // namespace platform::film
