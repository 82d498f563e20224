/*
 * Finds the one font file the game draws its text with. The running program's folder gives a list
 * of places, which FindGameFont tries in order before it asks fontconfig; GameFontFile turns a
 * failed search into an empty path, and NoGameFont words the failure from the same list.
 */
#include "platform/desktop/GameFont.hpp"

#include "platform/desktop/FontconfigMatch.hpp"

namespace desktop {
namespace {

constexpr const char* kFontName = "DejaVuSans-Bold.ttf";

// The running program's folder; the current one when the program's own file cannot be named.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  // Linux's link to the running executable; where it cannot be read, the error code is set instead
  // of an exception thrown.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : program.parent_path();
}

bool IsFile(const std::filesystem::path& file) {
  // With an error code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

std::vector<std::filesystem::path> GameFontPlaces(const std::filesystem::path& programFolder) {
  const std::filesystem::path shipped = std::filesystem::path("share") / "flipstep" / "fonts" / kFontName;
  // For a program in /opt/game/bin this gives /opt/game/bin/share/... first, then
  // /opt/game/share/...
  return {programFolder / shipped, programFolder.parent_path() / shipped,
          std::filesystem::path("/usr/share/fonts/truetype/dejavu") / kFontName};
}

std::optional<std::filesystem::path> FindGameFont(const std::vector<std::filesystem::path>& places) {
  for (const auto& file : places) {
    if (IsFile(file)) return file;
  }
  // Another font in its stead would draw the game's text, and its films, differently.
  std::optional<std::filesystem::path> system = FontconfigMatch("DejaVu Sans:bold");
  // Fontconfig answers with a near match when it lacks the font asked for, so the file name must
  // agree too.
  if (system && system->filename() == kFontName && IsFile(*system)) return system;
  return std::nullopt;
}

std::optional<std::filesystem::path> FindGameFont() { return FindGameFont(GameFontPlaces(ProgramFolder())); }

std::string NoGameFont() {
  std::string looked;
  for (const auto& file : GameFontPlaces(ProgramFolder())) looked += file.string() + ", ";
  return std::string("no font to draw the game's text with: ") + kFontName + " is not at " + looked +
         "and fontconfig knows no DejaVu Sans Bold (Debian's fonts-dejavu-core has it)";
}

std::filesystem::path GameFontFile() { return FindGameFont().value_or(std::filesystem::path()); }

}  // namespace desktop
