/*
 * Makes and checks the secrets that players present. A new secret is random bytes spelled in
 * lower-case hex; a bearer header is split into a player number and such a secret, whose hash is
 * then compared with the stored one. The digest helpers carry a hash to and from the database's
 * text form.
 */
#include "platform/server/Token.hpp"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <stdexcept>

namespace platform::server {
namespace {

constexpr size_t kSecretBytes = 32;
constexpr char kDigits[] = "0123456789abcdef";

std::string HexOf(const uint8_t* bytes, size_t size) {
  std::string text;
  text.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0xF]);
  }
  return text;
}

// Lower case only: a secret is hashed as text, so "AB" and "ab" would give different digests.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Sha256 Sha256Of(std::string_view bytes) {
  Sha256 digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return digest;
}

std::string Hex(const Sha256& digest) { return HexOf(digest.data(), digest.size()); }
std::string ByteaOf(const Sha256& digest) { return "\\x" + Hex(digest); }

std::optional<Sha256> Sha256OfBytea(std::string_view text) {
  if (text.size() != 2 + 64 || text.substr(0, 2) != "\\x") return std::nullopt;
  Sha256 digest{};
  for (size_t i = 0; i < digest.size(); ++i) {
    // Byte i sits at characters 2 + 2i and 3 + 2i: in "\x00ff..." byte 1 comes from characters 4
    // and 5, 15 and 15, which make 255.
    const int high = DigitValue(text[2 + 2 * i]);
    const int low = DigitValue(text[3 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    digest[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return digest;
}

void FillRandom(std::span<uint8_t> bytes) {
  size_t filled = 0;
  while (filled < bytes.size()) {
    // One call may give fewer bytes than asked for, so the next continues where it stopped.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) throw std::runtime_error("the operating system gave no random bytes");
    filled += static_cast<size_t>(got);
  }
}

std::string NewSecret() {
  uint8_t bytes[kSecretBytes];
  FillRandom(bytes);
  return HexOf(bytes, sizeof bytes);
}

std::string NewRandomId() {
  uint8_t bytes[16];
  FillRandom(bytes);
  return HexOf(bytes, sizeof bytes);
}

std::optional<PlayerToken> PlayerToken::FromBearer(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  // A header shorter than the scheme fails here, because substr clamps its length; the next substr
  // therefore cannot start past the end.
  if (header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  const size_t dot = token.find('.');
  // Up to 18 digits, at most 999999999999999999, fit an int64_t, so the sum below cannot overflow.
  if (dot == std::string_view::npos || dot == 0 || dot > 18 || token.size() - dot - 1 != kSecretBytes * 2) {
    return std::nullopt;
  }
  int64_t player = 0;
  for (const char c : token.substr(0, dot)) {
    if (c < '0' || c > '9') return std::nullopt;
    player = player * 10 + (c - '0');
  }
  const std::string_view secret = token.substr(dot + 1);
  for (const char c : secret) {
    if (DigitValue(c) < 0) return std::nullopt;
  }
  return PlayerToken{player, std::string(secret)};
}

bool PlayerToken::Matches(const Sha256& stored) const {
  const Sha256 mine = Hash();
  return CRYPTO_memcmp(mine.data(), stored.data(), mine.size()) == 0;
}

}  // namespace platform::server
