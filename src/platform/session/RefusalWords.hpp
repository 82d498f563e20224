#pragma once

#include <string>
#include <string_view>

namespace platform::session {

// Why a run was not ranked, in the game's words, from the reason code the server gave (or the
// outbox's own): "This run could not be ranked: " and then these.
std::string RefusalWords(std::string_view code);
// Why a name cannot be used, from the board's code for it.
std::string NameWords(std::string_view code);

}  // namespace platform::session
