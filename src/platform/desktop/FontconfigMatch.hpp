#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// The font file the system's fontconfig gives for `pattern` ("DejaVu Sans:bold"), asked through
// its `fc-match`; nothing when fontconfig is not there or knows no font for it.
std::optional<std::filesystem::path> FontconfigMatch(const std::string& pattern);

}  // namespace desktop
