#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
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

// The rewarded-advertisement mode, by the names the headless session knows.
inline CLI::Option* AddAdsOption(CLI::App& app, std::string& ads) {
  return app.add_option("--ads", ads, "rewarded advertisements: ready, never or skip")
      ->check(CLI::IsMember({"ready", "never", "skip"}));
}

}  // namespace apps
