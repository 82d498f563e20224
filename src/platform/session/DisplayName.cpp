/*
 * Decides whether a name may be shown, and says why not. Problem walks the bytes once, with
 * NextCodePoint decoding and moving the position on, and each code point is then tested by
 * Unprintable and Blank. Bad encoding or a forbidden character ends the walk at once; length and
 * outer spaces are judged after it.
 */
#include "platform/session/DisplayName.hpp"

#include <cstdint>

namespace platform::session {
namespace {

// The next code point of well-formed UTF-8 (shortest form, no surrogates), or nothing.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  int length = 0;
  char32_t point = 0;
  if (lead < 0x80) {
    length = 1, point = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is refused.
  if (at + static_cast<size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const uint8_t next = byte(at + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    point = (point << 6) | (next & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length: C0 80 decodes to 0, below
  // 0x80, so that longer spelling is refused.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  at += static_cast<size_t>(length);
  return point;
}

// Controls, direction marks and overrides, invisible joiners and separators, and code points
// that are not characters at all.
bool Unprintable(char32_t c) {
  // The 0xFFFE mask catches the last two code points of every plane, such as 0x1FFFF.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || (c >= 0xE0000 && c <= 0xE007F);
}

bool Blank(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

}  // namespace

std::optional<std::string> DisplayName::Problem(std::string_view name) {
  if (name.empty()) return "a name needs at least one character";
  size_t characters = 0;
  bool blankFirst = false;
  bool blankLast = false;
  for (size_t at = 0; at < name.size();) {
    const auto point = NextCodePoint(name, at);
    if (!point) return "a name must be UTF-8 text";
    if (Unprintable(*point)) return "a name must not hold control, invisible or direction-changing characters";
    if (characters == 0) blankFirst = Blank(*point);
    // Overwritten at each character, so after the loop it speaks for the last one.
    blankLast = Blank(*point);
    ++characters;
  }
  // Counts code points, not bytes: 16 characters of three bytes each take 48 bytes and still pass.
  if (characters > kMaxCharacters) return "a name has at most " + std::to_string(kMaxCharacters) + " characters";
  if (blankFirst || blankLast) return "a name must not begin or end with a space";
  return std::nullopt;
}

}  // namespace platform::session
