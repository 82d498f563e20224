#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Where the game's font, DejaVu Sans Bold, is looked for, in order: share/flipstep/fonts beside the
// program (the build puts it there) and above it (a program in bin/ beside share/), then Debian's
// own copy (where a page is given it too).
std::vector<std::filesystem::path> GameFontPlaces(const std::filesystem::path& programFolder);

// The first of `places` that is a file, else DejaVu Sans Bold wherever the system's fontconfig
// keeps it, else nothing.
std::optional<std::filesystem::path> FindGameFont(const std::vector<std::filesystem::path>& places);

// The game's font for the running program, or nothing.
std::optional<std::filesystem::path> FindGameFont();

// Why there is no font, for a program that cannot draw its text without one.
std::string NoGameFont();

// The game's font for the running program; an empty path when there is none (the renderer then
// refuses to start, saying so).
std::filesystem::path GameFontFile();

}  // namespace desktop
