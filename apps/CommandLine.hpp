#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace apps {

// Both programs answer a bad command line the same way: the reason, the usage, exit code 2.
constexpr int kUsageError = 2;

// The exit code to leave with now (help shown, or a usage error), or nothing to carry on.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv, std::string_view program) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << program << ": " << error.what() << "\n" << app.help() << "\n";
    return kUsageError;
  }
  return std::nullopt;
}

// A number within [low, high] as the option will hold it: NaN is refused (it compares false with
// any bound), and so is a value that leaves the range once narrowed (1e-300 is 0 as a float).
template <class Number>
CLI::Validator Within(Number low, Number high) {
  std::ostringstream bounds;
  bounds << "[" << low << ", " << high << "]";
  const std::string range = bounds.str();
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        Number value{};
        if (CLI::detail::lexical_cast(text, value) && value >= low && value <= high) return {};
        return "Value " + text + " not in range " + range;
      },
      "in " + range);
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
