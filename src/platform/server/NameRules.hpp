#pragma once

#include <string>
#include <string_view>

namespace platform::server {

// What the server makes of a name a player asks for: the game's own rules (DisplayName) and, with
// ICU, nothing that shows as blank, no invisible characters, no letters of two scripts that pass
// for one another; and the name's confusable skeleton (case aside), which two names share when they
// look alike, so that no player takes a name that passes for another's.
struct NameVerdict {
  std::string code;  // empty when the name may be used; else "name-rules", "name-blank", ...
  std::string message;
  std::string skeleton;

  bool ok() const { return code.empty(); }
};

NameVerdict CheckName(std::string_view name);

}  // namespace platform::server
