#include "platform/desktop/FontconfigMatch.hpp"

namespace desktop {

// A page starts no programs and has no fontconfig: its font is preloaded into its files.
std::optional<std::filesystem::path> FontconfigMatch(const std::string&) { return std::nullopt; }

}  // namespace desktop
