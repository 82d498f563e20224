#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `bytes` so that after a crash or power cut the file holds either the old or the new
// content, never a mix: the bytes go to a temporary beside it, are synced, and the temporary is renamed over
// the target. On failure a warning names the file and the reason, the old file is untouched, and it returns
// false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole content of `path`, or nullopt. A missing file is an ordinary case and stays quiet; a file that
// exists but cannot be read is logged as a warning.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Renames a file the game could not make sense of to `<name>.corrupt` (or `.corrupt.1`, `.corrupt.2`, ... if
// that is taken) so it can be looked at later instead of being overwritten. Logs where it went.
bool MoveAsideCorrupt(const std::filesystem::path& path);

// Test seam: while set, WriteFileAtomically stops after the temporary is written and synced and before the
// rename, as a crash there would, leaves the temporary behind, and returns false.
void SetAtomicWriteFaultForTesting(bool stopBeforeRename);

}  // namespace engine
