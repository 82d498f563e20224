#pragma once

#include <algorithm>
#include <array>

#include "platform/desktop/render/IconArt.hpp"

namespace desktop::render {

// The name of each rank, in the order of its medal's metal or stone (a rank every 15 points).
inline const char* RankName(int rank) {
  static constexpr std::array<const char*, IconArt::kRanks> kNames{"STONE",   "BRONZE",   "SILVER",  "GOLD",
                                                                   "EMERALD", "SAPPHIRE", "AMETHYST"};
  return kNames[static_cast<size_t>(std::clamp(rank, 0, IconArt::kRanks - 1))];
}

}  // namespace desktop::render
