#pragma once

#include <string>
#include <string_view>

namespace platform::session {

// Why a run was not ranked, as the catalogue's key for the reason code the server gave (or the
// outbox's own); the screens say it after "This run could not be ranked: ".
std::string RefusalKey(std::string_view code);
// Why a name cannot be used, as the catalogue's key for the board's code for it.
std::string NameKey(std::string_view code);

}  // namespace platform::session
