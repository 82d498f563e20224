#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::server {

// Bytes as PostgreSQL reads a bytea given as text ("\x" and hex digits), and back.
std::string PgBytea(std::string_view bytes);
std::optional<std::string> BytesOfPgBytea(std::string_view text);

}  // namespace platform::server
