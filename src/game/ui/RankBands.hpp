#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace game::rank_bands {

// A score falls into one of seven bands, 15 points wide; the last takes every score above.
inline constexpr int kWidth = 15;
inline constexpr int kCount = 7;
// The bands' names, as keys of the catalogue.
inline constexpr std::array<const char*, kCount> kNames{"rank.iron",    "rank.bronze",   "rank.silver",  "rank.gold",
                                                        "rank.emerald", "rank.sapphire", "rank.amethyst"};

inline int IndexOf(int score) { return std::clamp(score / kWidth, 0, kCount - 1); }
inline const char* NameOf(int index) { return kNames[static_cast<size_t>(std::clamp(index, 0, kCount - 1))]; }

// What the next band asks for, under the medal a run earned: "NEXT: BRONZE AT 15"; at the top band
// there is none. The line's key, and what fills its blanks.
struct Line {
  std::string key;
  std::vector<std::string> args;
};
inline Line NextLine(int score) {
  const int next = IndexOf(score) + 1;
  if (next >= kCount) return {"card.top-rank", {}};
  return {"card.next-rank", {NameOf(next), std::to_string(next * kWidth)}};
}

}  // namespace game::rank_bands
