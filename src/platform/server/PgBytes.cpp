/*
 * Writes bytes as PostgreSQL's hex text for a bytea and reads such text back, giving nullopt for
 * anything but the prefix and whole hex pairs.
 */
#include "platform/server/PgBytes.hpp"

namespace platform::server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PgBytea(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "\\x";
  text.reserve(2 + bytes.size() * 2);
  for (const char c : bytes) {
    // Through unsigned char, as a negative char would index before the digits: byte 0xAF gives 10
    // and 15, "af".
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::optional<std::string> BytesOfPgBytea(std::string_view text) {
  // The prefix is two characters, so an even length means whole pairs; the prefix alone gives an
  // empty string.
  if (!text.starts_with("\\x") || text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve((text.size() - 2) / 2);
  for (size_t at = 2; at < text.size(); at += 2) {
    const int high = HexValue(text[at]);
    const int low = HexValue(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

}  // namespace platform::server
