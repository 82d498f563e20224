// flipstep-sim: the game without a window. `play` plays runs from the title screen (with the bot,
// or leaving the figure to run until it dies) and prints one JSON line per run; `replay` plays a
// recorded session back bit for bit.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <variant>

#include "apps/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/Replay.hpp"

namespace {

std::unique_ptr<std::ofstream> OpenTrace(const std::string& path) {
  if (path.empty()) return nullptr;
  auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*out) {
    std::cerr << "flipstep-sim: cannot write the trace file " << path << "\n";
    return nullptr;
  }
  return out;
}

// `replay`, when given, plays its pointer events and commands instead of the pilot.
int RunSession(platform::headless::HeadlessSession& session, const std::string& tracePath,
               const platform::session::Replay* replay, int* lastScore) {
  auto trace = OpenTrace(tracePath);
  if (!tracePath.empty() && !trace) return 1;
  session.Run(
      [&](const platform::session::RunSummary& summary) {
        std::cout << summary.ToJson().dump() << "\n";
        if (lastScore) *lastScore = summary.score;
      },
      trace.get(), replay ? &replay->events : nullptr, replay ? &replay->commands : nullptr);
  return 0;
}

int Play(const platform::session::SessionOptions& options, const std::string& recordPath,
         const std::string& tracePath) {
  platform::headless::HeadlessSession session(options);
  if (const int failed = RunSession(session, tracePath, nullptr, nullptr)) return failed;
  if (!recordPath.empty()) {
    platform::session::Replay replay{options, session.frames(), session.events()};
    replay.options.maxFrames = session.frames();
    if (!engine::WriteFileAtomically(recordPath, replay.ToJson().dump() + "\n")) {
      std::cerr << "flipstep-sim: cannot write the replay " << recordPath << "\n";
      return 1;
    }
  }
  return 0;
}

int Replay(const std::string& path, const std::string& tracePath, std::optional<int> expectScore) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "flipstep-sim: cannot read the replay " << path << "\n";
    return apps::kUsageError;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = platform::session::Replay::Parse(text.str());
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "flipstep-sim: refusing the replay " << path << ": " << *error << "\n";
    return apps::kUsageError;
  }
  const auto& replay = std::get<platform::session::Replay>(parsed);
  platform::headless::HeadlessSession session(replay.options);
  int score = -1;
  if (const int failed = RunSession(session, tracePath, &replay, &score)) return failed;
  if (expectScore && score != *expectScore) {
    std::cerr << "flipstep-sim: score " << score << ", expected " << *expectScore << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Flipstep headless runner: plays the game without a window"};
  app.require_subcommand(1);

  platform::session::SessionOptions options;
  std::string ads = "ready";
  std::string recordPath;
  std::string tracePath;
  auto* play = app.add_subcommand("play", "play runs from the title screen and print one JSON line per run");
  play->add_option("--seed", options.seed, "seed of the random source");
  play->add_option("--runs", options.runs, "runs to play")->check(CLI::Range(1, 1'000'000));
  play->add_flag("--bot", options.bot, "let the bot play; otherwise the figure runs until it dies");
  apps::AddAdsOption(*play, ads);
  play->add_option("--max-frames", options.maxFrames, "stop after this many frames")
      ->check(CLI::Range(uint64_t{1}, uint64_t{100'000'000}));
  play->add_option("--dt", options.frameTime, "frame time in seconds")->check(CLI::Range(1e-4f, 0.1f));
  play->add_option("--record", recordPath, "write a replay of the session to this file");
  play->add_option("--trace", tracePath, "write one JSON line per frame to this file");

  std::string replayPath;
  std::optional<int> expectScore;
  auto* replay = app.add_subcommand("replay", "play a recorded session back");
  replay->add_option("file", replayPath, "the replay file")->required();
  replay->add_option("--trace", tracePath, "write one JSON line per frame to this file");
  replay->add_option("--expect-score", expectScore, "exit 0 when the last run's score is this, 1 when not");

  if (const auto leave = apps::ParseCommandLine(app, argc, argv, "flipstep-sim")) return *leave;

  engine::Log::SetEcho(false);
  if (*play) {
    platform::session::SessionOptions::ParseAds(ads, options.ads);
    return Play(options, recordPath, tracePath);
  }
  return Replay(replayPath, tracePath, expectScore);
}
