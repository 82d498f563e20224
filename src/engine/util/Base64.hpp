#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bytes as standard Base64 text (RFC 4648, with padding), so a binary file can travel inside JSON.
std::string Base64Encode(std::string_view bytes);
// The bytes the text stands for; nothing when it is not padded standard Base64 (a stray character,
// a cut-off end), so a damaged copy is refused rather than half read.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
