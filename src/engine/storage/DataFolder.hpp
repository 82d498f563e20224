#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps what must outlive a run (settings, best score). In order: $FLIPSTEP_DATA_DIR, then
// $XDG_DATA_HOME/flipstep (only if absolute), then $HOME/.local/share/flipstep. The folder is created if
// missing; if that fails a warning is logged and the path is returned anyway, so saving reports the problem.
std::filesystem::path DataFolder();

}  // namespace engine
