#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The bytes as one gzip stream.
std::string Gzip(std::string_view bytes);

// Why packed bytes could not be unpacked.
enum class GunzipFailure { NotGzip, TooLarge };

// The bytes of a gzip stream, unpacked no further than `maxBytes`: a small body that claims to
// unpack to gigabytes is turned away once it passes the bound, before it is held whole.
std::variant<std::string, GunzipFailure> Gunzip(std::string_view packed, size_t maxBytes);

}  // namespace engine
