#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Hears of every save once it is in place: a file replaced atomically, a database change
// committed. A platform whose files live in memory until it writes them out (a browser's) writes
// them through from here. One listener for the process; empty for none.
using SaveListener = std::function<void(const std::filesystem::path& saved)>;
void SetSaveListener(SaveListener listener);
void TellSaved(const std::filesystem::path& saved);

}  // namespace engine
