/*
 * Reads the index by checking and cutting off the prefix, then parsing the whole remainder as one
 * decimal integer.
 */
#include "platform/desktop/render/SpriteName.hpp"

#include <charconv>

namespace desktop::render {

std::optional<int> SpriteIndex(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars takes a minus sign and stops at the first non-digit, so "-1" and "3a" are turned
  // away here.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace desktop::render
