#pragma once

#include <optional>
#include <string_view>

namespace desktop::render {

// The number at the end of a sprite name made of a prefix and an index, such as "rank-3" for
// the prefix "rank-"; nullopt when the name has another prefix or no plain number after it.
std::optional<int> SpriteIndex(std::string_view name, std::string_view prefix);

}  // namespace desktop::render
