/*
 * Tries two fixed paths in order, so bold wins when both exist.
 */
#include "platform/desktop/GameFont.hpp"

#include "engine/log/Log.hpp"

namespace desktop {

std::filesystem::path GameFontFile() {
  const std::filesystem::path candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  for (const auto& file : candidates) {
    if (std::filesystem::exists(file)) return file;
  }
  engine::Log::Warning("No DejaVu font found (Debian package fonts-dejavu-core); text may not show");
  // The caller gets a path even when neither file exists, so loading it can still fail.
  return candidates[0];
}

}  // namespace desktop
