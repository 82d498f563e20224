#pragma once

#include <optional>
#include <string>

namespace desktop {

// While it lives, libX11 reads an empty compose table instead of the locale's. SDL's X11 video
// opens the keyboard's input method as it starts, and parsing the locale's table is a fifth of the
// game's launch, for typing that a game without a text field never does. The variable is put back
// as it was, so the programs the game starts later (a picture viewer, a browser) get the player's.
class WithoutComposeTable {
 public:
  static constexpr const char* kVariable = "XCOMPOSEFILE";

  WithoutComposeTable();
  ~WithoutComposeTable();
  WithoutComposeTable(const WithoutComposeTable&) = delete;
  WithoutComposeTable& operator=(const WithoutComposeTable&) = delete;

 private:
  std::optional<std::string> was_;
};

}  // namespace desktop
