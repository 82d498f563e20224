/*
 * Fills numbered placeholders in one pass from left to right. Inserted text is not scanned again,
 * so braces inside an argument stay as they are.
 */
#include "game/core/Common.hpp"

namespace game {

std::string Common::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      size_t index = 0;
      const auto digits = format.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The whole text between the braces must be an index in range: with two arguments "{1}" is
      // replaced, while "{2}", "{}" and "{1x}" are copied as written.
      if (close != std::string_view::npos && !digits.empty() && error == std::errc() &&
          end == digits.data() + digits.size() && index < args.size()) {
        out += args[index];
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace game
