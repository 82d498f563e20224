#pragma once

#include <cstdint>
#include <vector>

namespace game {

// The saved shop record; its field names are the save file's keys.
struct BuySave {
  std::vector<int32_t> charactersBuyed;
  int32_t characterSelected = 0;
};

}  // namespace game
