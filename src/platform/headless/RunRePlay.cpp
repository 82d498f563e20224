#include "platform/headless/RunRePlay.hpp"

#include <time.h>

#include <memory>

#include "engine/object/Scene.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/Services.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/GameSession.hpp"

namespace platform::headless {
namespace {

// Checked every so many frames: often enough to stop within a few milliseconds of the budget.
constexpr uint64_t kFramesBetweenBudgetChecks = 256;

// The thread's processor time; where there is no such clock (WebAssembly), the time that passes.
double ThreadCpuSeconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds and nanoseconds are joined: 2 s and 500000000 ns give 2.5.
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What the game reports at a game over, kept in memory: the re-play's board is of no use, but the
// achievement the game unlocks for the claimed run is the one its player earned.
class GameOverReports : public engine::GameServices {
 public:
  bool IsInitialised() const override { return true; }
  void ReportScore(std::string_view, int64_t) override {}
  // Each unlock replaces the one before. The text is copied, as a view need not outlive the call.
  void UnlockAchievement(std::string_view achievement) override { lastUnlocked = achievement; }
  void ShowLeaderboard() override {}
  std::vector<engine::LeaderboardEntry> TopScores(std::string_view, int) const override { return {}; }
  bool IsUnlocked(std::string_view) const override { return false; }
  int leaderboardRequests() const override { return 0; }

  std::string lastUnlocked;
};

RePlayOutcome Outcome(RePlayOutcome::Kind kind, std::string reason) {
  RePlayOutcome outcome;
  outcome.kind = kind;
  outcome.reason = std::move(reason);
  return outcome;
}

// The re-play in a scene of its own on a scratch folder; both are gone when it returns.
RePlayOutcome PlayInScratch(const session::RunRecording& recording, const RePlayLimits& limits, double start) {
  auto folder = session::FreshDataFolder::Create(limits.scratch);
  if (!folder) return Outcome(RePlayOutcome::Kind::Failed, "no scratch folder for the re-play");
  if (!recording.savedState.SeedInto(folder->path())) {
    return Outcome(RePlayOutcome::Kind::Failed, "the saved state could not be written for the re-play");
  }
  const session::Replay& replay = recording.replay;
  const auto reports = std::make_shared<GameOverReports>();
  session::GameSession::Settings settings;
  settings.options = replay.options;
  settings.ports = folder->Ports();
  settings.ports.gameServices = reports;
  session::GameSession game(std::move(settings));
  RePlayOutcome outcome;
  game.onRun = [&](const session::RunSummary& summary) {
    if (outcome.run) return;
    outcome.run = summary;
    outcome.achievement = reports->lastUnlocked;
  };
  RunFiguresRecorder figures(game);
  size_t next = 0;
  for (uint64_t frame = 1; frame <= replay.frames && !outcome.run; ++frame) {
    for (; next < replay.input.size() && session::FrameOf(replay.input[next]) == frame; ++next) {
      figures.Input(replay.input[next]);
      game.Queue(replay.input[next]);
    }
    game.Step(replay.options.FrameTime(frame));
    figures.AfterFrame();
    outcome.frames = frame;
    if (frame % kFramesBetweenBudgetChecks == 0 && ThreadCpuSeconds() - start > limits.cpuSeconds) {
      outcome.kind = RePlayOutcome::Kind::Refused;
      outcome.overBudget = true;
      outcome.reason =
          "the re-play took more than its budget of " + std::to_string(limits.cpuSeconds) + " s of processor time";
      return outcome;
    }
  }
  outcome.figures = figures.Figures();
  if (outcome.run) {
    outcome.kind = RePlayOutcome::Kind::Played;
  } else {
    outcome.kind = RePlayOutcome::Kind::Refused;
    outcome.reason = "the recording ends before its run is over";
  }
  return outcome;
}

}  // namespace

RePlayOutcome RePlayRun(const session::RunRecording& recording, const RePlayLimits& limits) {
  const double start = ThreadCpuSeconds();
  RePlayOutcome outcome = PlayInScratch(recording, limits, start);
  // Taking the scene down and clearing its folder are the re-play's cost as much as building them.
  outcome.cpuSeconds = ThreadCpuSeconds() - start;
  return outcome;
}

}  // namespace platform::headless
