#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace game::rank_bands {

// A score falls into one of seven bands, 15 points wide; the last takes every score above.
inline constexpr int kWidth = 15;
inline constexpr int kCount = 7;
inline constexpr std::array<const char*, kCount> kNames{"IRON",    "BRONZE",   "SILVER",  "GOLD",
                                                        "EMERALD", "SAPPHIRE", "AMETHYST"};

inline int IndexOf(int score) { return std::clamp(score / kWidth, 0, kCount - 1); }
inline const char* NameOf(int index) { return kNames[static_cast<size_t>(std::clamp(index, 0, kCount - 1))]; }

// What the next band asks for, under the medal a run earned: "NEXT: BRONZE AT 15"; at the top band
// there is none.
inline std::string NextLine(int score) {
  const int next = IndexOf(score) + 1;
  if (next >= kCount) return "TOP RANK";
  return std::string("NEXT: ") + NameOf(next) + " AT " + std::to_string(next * kWidth);
}

}  // namespace game::rank_bands
