// flipstep-sim: the game without a window. `play` plays runs from the title screen (with the bot,
// or leaving the figure to run until it dies) and prints one JSON line per run; `replay` plays a
// recorded session back bit for bit; `pack` writes a replay in the compact layout.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <variant>

#include "apps/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/Interruption.hpp"
#include "platform/session/PlayableFile.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/ReplayWriter.hpp"

namespace {

using platform::session::SessionOptions;

// What the engine last said, for a session that could not start.
std::string LastLogLine() {
  const auto& entries = engine::Log::Entries();
  return entries.empty() ? std::string("the session could not start") : entries.back().text;
}

// The trace file, when asked for; refusing the session when it cannot be opened.
std::optional<std::ofstream> OpenTrace(const std::string& path) {
  std::optional<std::ofstream> out;
  if (path.empty()) return out;
  out.emplace(path, std::ios::binary | std::ios::trunc);
  if (!*out) std::cerr << "flipstep-sim: cannot write the trace file " << path << "\n";
  return out;
}

// Plays a session and prints its runs; `replay`, when given, plays its input instead of the
// simulated player. `recordPath`, when given, receives the session as a replay, written as it plays.
int RunSession(const SessionOptions& options, const std::string& tracePath, const std::string& recordPath,
               const platform::session::Replay* replay, std::optional<int>* lastScore,
               const platform::session::SavedState& start = {}) {
  auto trace = OpenTrace(tracePath);
  if (trace && !*trace) return 1;
  auto session = platform::headless::HeadlessSession::Create(options, trace ? &*trace : nullptr, false, start);
  if (!session) {
    std::cerr << "flipstep-sim: " << LastLogLine() << "\n";
    return apps::kUsageError;
  }
  std::optional<platform::session::ReplayWriter> recording;
  if (!recordPath.empty()) session->game().RecordTo(recording.emplace(recordPath, options));
  session->Run(
      [&](const platform::session::RunSummary& summary) {
        // Each run as it ends, so a reader sees it at once (and one that has gone is noticed).
        std::cout << summary.ToJson().dump() << std::endl;
        if (lastScore) *lastScore = summary.score;
      },
      replay ? &replay->input : nullptr);
  // A trace that lost lines (a full disk) would compare equal to another that lost them too.
  if (trace) trace->close();
  if (trace && !*trace) {
    std::cerr << "flipstep-sim: writing the trace file " << tracePath << " failed\n";
    return 1;
  }
  if (recording && recording->full()) {
    std::cerr << "flipstep-sim: the replay " << recordPath << " reached " << (recording->maxBytes() >> 20)
              << " MiB, the most a replay holds; the session ended at frame " << session->game().frames() << "\n";
  }
  if (recording && !recording->Finish(session->game().Recording())) {
    std::cerr << "flipstep-sim: cannot write the replay " << recordPath << ": " << LastLogLine() << "\n";
    return 1;
  }
  return 0;
}

int Replay(const std::string& path, const std::string& tracePath, std::optional<int> expectScore) {
  auto read = platform::session::ReadPlayableFile(path);
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << "flipstep-sim: refusing the replay " << path << ": " << *error << "\n";
    return apps::kUsageError;
  }
  const auto& [replay, start] = std::get<platform::session::PlayableFile>(read);
  std::optional<int> score;
  if (const int failed = RunSession(replay.options, tracePath, "", &replay, &score, start)) return failed;
  if (expectScore && !score) {
    std::cerr << "flipstep-sim: no run ended in the replay, expected a score of " << *expectScore << "\n";
    return 1;
  }
  if (expectScore && *score != *expectScore) {
    std::cerr << "flipstep-sim: score " << *score << ", expected " << *expectScore << "\n";
    return 1;
  }
  return 0;
}

// Writes the replay in `from` (JSON or compact) to `to` in the compact layout, which reads back
// the same session without parsing text.
int Pack(const std::string& from, const std::string& to) {
  auto read = platform::session::ReadReplayFile(from);
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << "flipstep-sim: refusing the replay " << from << ": " << *error << "\n";
    return apps::kUsageError;
  }
  if (!platform::session::WriteReplayFile(to, std::get<platform::session::Replay>(read),
                                          platform::session::ReplayLayout::kCompact)) {
    std::cerr << "flipstep-sim: cannot write " << to << ": " << LastLogLine() << "\n";
    return 1;
  }
  return 0;
}

int Main(int argc, char** argv) {
  CLI::App app{"Flipstep headless runner: plays the game without a window"};
  app.require_subcommand(1);

  SessionOptions options;
  std::string ads = "ready";
  std::string recordPath;
  std::string tracePath;
  auto* play = app.add_subcommand("play", "play runs from the title screen and print one JSON line per run");
  play->add_option("--seed", options.seed, "seed of the random source")->transform(apps::SeedText());
  play->add_option("--runs", options.runs, "runs to play")->check(CLI::Range(1, 1'000'000));
  play->add_flag("--bot", options.bot, "let the bot play; otherwise the figure runs until it dies");
  play->add_option("--bot-stops-at", options.botStopsAt, "the bot leaves the figure alone once a run scores this")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  apps::AddAdsOption(*play, ads);
  play->add_option("--max-frames", options.maxFrames, "stop after this many frames")
      ->check(CLI::Range(uint64_t{1}, SessionOptions::kMaxFrames));
  play->add_option("--dt", options.frameTime, "frame time in seconds")->transform(apps::Within(1e-4f, 0.1f));
  play->add_option("--record", recordPath, "write a replay of the session to this file");
  play->add_option("--trace", tracePath, "write one JSON line per frame to this file");

  std::string replayPath;
  std::optional<int> expectScore;
  auto* replay = app.add_subcommand("replay", "play a recorded session back");
  replay->add_option("file", replayPath, "the replay file")->required();
  replay->add_option("--trace", tracePath, "write one JSON line per frame to this file");
  replay->add_option("--expect-score", expectScore, "exit 0 when the last run's score is this, 1 when not")
      ->transform(apps::Within(0, std::numeric_limits<int>::max()));

  apps::AddVersionFlag(app, "flipstep-sim");
  std::string packTo;
  auto* pack = app.add_subcommand("pack", "write a replay in the compact layout, which replay reads faster");
  pack->add_option("file", replayPath, "the replay file (JSON or compact)")->required();
  pack->add_option("to", packTo, "the compact replay to write")->required();

  if (const auto leave = apps::ParseCommandLine(app, argc, argv, "flipstep-sim")) return *leave;
  if (*pack) {
    if (apps::SameFile(replayPath, packTo)) {
      std::cerr << "flipstep-sim: pack writes over the replay it reads; give it another file\n";
      return apps::kUsageError;
    }
    return Pack(replayPath, packTo);
  }
  // The trace is written from its first frame on, over whatever the file held.
  if (apps::SameFile(tracePath, *play ? recordPath : replayPath)) {
    std::cerr << "flipstep-sim: --trace " << tracePath << " is the file "
              << (*play ? "--record writes the replay to" : "of the replay played")
              << "; give the trace a file of its own\n";
    return apps::kUsageError;
  }

  engine::Log::SetEcho(false);
  if (*play) {
    SessionOptions::ParseAds(ads, options.ads);
    return RunSession(options, tracePath, recordPath, nullptr, nullptr);
  }
  return Replay(replayPath, tracePath, expectScore);
}

}  // namespace

int main(int argc, char** argv) {
  platform::session::CatchInterruptions();
  const int code = apps::Leave(Main(argc, argv), "flipstep-sim");
  // Everything the session made is gone by now, its folder too.
  platform::session::EndIfInterrupted();
  return code;
}
