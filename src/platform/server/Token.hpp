#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::server {

using Sha256 = std::array<uint8_t, 32>;

Sha256 Sha256Of(std::string_view bytes);
std::string Hex(const Sha256& digest);
// PostgreSQL's text form of a bytea.
std::string ByteaOf(const Sha256& digest);
std::optional<Sha256> Sha256OfBytea(std::string_view text);

// A player's credential: "<player id>.<secret>", the secret 256 random bits from the operating
// system in hex. Only the secret's hash is kept; the id says which hash to compare it with.
struct PlayerToken {
  int64_t player = 0;
  std::string secret;

  // From an Authorization header's value ("Bearer <token>").
  static std::optional<PlayerToken> FromBearer(std::string_view header);
  std::string Text() const { return std::to_string(player) + "." + secret; }
  Sha256 Hash() const { return Sha256Of(secret); }
  // Compared in time that does not depend on where the hashes differ.
  bool Matches(const Sha256& stored) const;
};

// Random bytes from the operating system; throws std::runtime_error when it has none to give.
void FillRandom(std::span<uint8_t> bytes);
// A new secret; throws std::runtime_error when the system has no randomness to give.
std::string NewSecret();
// 128 random bits in hex, for an id nobody can guess (a ticket's).
std::string NewRandomId();

}  // namespace platform::server
