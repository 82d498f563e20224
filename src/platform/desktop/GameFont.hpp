#pragma once

#include <filesystem>

namespace desktop {

// The font the game's text is drawn in: the system's DejaVu, bold when it is there.
std::filesystem::path GameFontFile();

}  // namespace desktop
