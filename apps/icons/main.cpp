// flipstep-icons: writes the game's icon, drawn with its own art, as PNG files: the web app's
// icons for its manifest and home screen, or the desktop's set of sizes for an icon theme.
// Run at build time (built to WebAssembly with the page, under node).
// Usage: flipstep-icons web FOLDER | flipstep-icons theme FOLDER NAME
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/desktop/render/AppIconArt.hpp"

namespace {

// The web app's plain icons keep a margin, its maskable one more.
constexpr float kWebSafe = 0.8f;
constexpr float kMaskableSafe = 0.6f;
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

bool Write(const std::filesystem::path& file, int size, float safe) {
  const auto png = engine::LocalScreenshotShare::EncodePng(desktop::render::PaintAppIcon(size, safe));
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  return png && engine::WriteFileAtomically(file, *png);
}

bool WriteWeb(const std::filesystem::path& folder) {
  return Write(folder / "icon-192.png", 192, kWebSafe) && Write(folder / "icon-512.png", 512, kWebSafe) &&
         Write(folder / "icon-maskable-512.png", 512, kMaskableSafe);
}

// FOLDER/<size>x<size>/apps/NAME.png, as a hicolor theme lays them out.
bool WriteTheme(const std::filesystem::path& folder, const std::string& name) {
  for (const int size : kThemeSizes) {
    std::string side = std::to_string(size);
    side += "x" + std::to_string(size);
    if (!Write(folder / side / "apps" / (name + ".png"), size, desktop::render::kDesktopIconSafe)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "";
  const bool web = kind == "web" && argc == 3;
  const bool theme = kind == "theme" && argc == 4;
  if (!web && !theme) {
    std::fprintf(stderr, "usage: flipstep-icons web FOLDER | flipstep-icons theme FOLDER NAME\n");
    return 2;
  }
  const bool written = web ? WriteWeb(argv[2]) : WriteTheme(argv[2], argv[3]);
  if (!written) std::fprintf(stderr, "flipstep-icons: the icons could not be written to %s\n", argv[2]);
  return written ? 0 : 1;
}
