#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/session/ReleaseVersion.hpp"
#include "platform/session/RulesVersion.hpp"

namespace apps {

// Both programs answer a bad command line the same way: the reason, the usage, exit code 2.
constexpr int kUsageError = 2;

// `--version`: the program, its release and the rules version its runs are played by.
inline void AddVersionFlag(CLI::App& app, std::string_view program,
                           std::string_view rules = platform::session::kRulesVersion) {
  app.set_version_flag("--version", std::string(program) + " " + std::string(platform::session::kReleaseVersion) +
                                        " (rules version " + std::string(rules) + ")");
}

// The exit code to leave with now (help shown, or a usage error), or nothing to carry on.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv, std::string_view program) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& shown) {  // --help or --version
    return app.exit(shown);
  } catch (const CLI::ParseError& error) {
    std::cerr << program << ": " << error.what() << "\n" << app.help() << "\n";
    return kUsageError;
  }
  return std::nullopt;
}

// The number `text` spells: whole numbers in decimal digits alone (the parser would take -1 as
// 2^64 - 1 for an unsigned option, '' as 0 and 010 as 8), others as the parser reads them.
template <class Number>
std::optional<Number> ReadNumber(const std::string& text) {
  Number value{};
  if constexpr (std::is_integral_v<Number>) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  } else if (!CLI::detail::lexical_cast(text, value)) {
    return std::nullopt;
  }
  return value;
}

// A number within [low, high] as the option will hold it: NaN is refused (it compares false with
// any bound), and so is a value that leaves the range once narrowed (1e-300 is 0 as a float). Give
// it as a `transform`: a whole number is handed on as plain decimal, so the parser reads what was
// checked (a `check` would hand on 010, which it reads as 8).
template <class Number>
CLI::Validator Within(Number low, Number high) {
  std::ostringstream bounds;
  bounds << "[" << low << ", " << high << "]";
  const std::string range = bounds.str();
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        const std::optional<Number> value = ReadNumber<Number>(text);
        if (value && *value >= low && *value <= high) {
          if constexpr (std::is_integral_v<Number>) text = std::to_string(*value);
          return {};
        }
        return "Value " + (text.empty() ? std::string("''") : text) + " not in range " + range;
      },
      "in " + range);
}

// Any 64-bit seed, typed as a whole number.
inline CLI::Validator SeedText() { return Within(uint64_t{0}, std::numeric_limits<uint64_t>::max()); }

// Whether two paths given on one command line name one file (through links, or `./` and the like),
// so that writing one would destroy the other.
inline bool SameFile(const std::string& one, const std::string& other) {
  if (one.empty() || other.empty()) return false;
  std::error_code error;
  if (std::filesystem::equivalent(one, other, error)) return true;
  const auto full = [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(path, ignored);
  };
  return full(one) == full(other);
}

// Ends the program: what was printed to the standard output must have reached it (a full disk, a
// closed pipe), or the run is a failure whatever it computed.
inline int Leave(int code, std::string_view program) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << program << ": writing the standard output failed\n";
    return code == 0 ? 1 : code;
  }
  return code;
}

// The rewarded-advertisement mode, by the names the headless session knows.
inline CLI::Option* AddAdsOption(CLI::App& app, std::string& ads) {
  return app.add_option("--ads", ads, "rewarded advertisements: ready, never or skip")
      ->check(CLI::IsMember({"ready", "never", "skip"}));
}

}  // namespace apps
