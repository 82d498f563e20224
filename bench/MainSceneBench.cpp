// The game's own frame as the headless runner plays it, with the bot at the controls: the cost of
// one frame of steady play and the heap allocations it makes, on the game's track and on longer
// ones; and a ten-minute session played back and checked against its recording.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/session/GameSession.hpp"
#include "platform/simulated/Bot.hpp"
#include "platform/simulated/Pilot.hpp"

namespace {

using platform::session::GameSession;
using platform::session::SessionOptions;

constexpr int kEndlessRuns = 1'000'000;
constexpr int kWarmUpFrames = 6000;  // the first runs to their ends and into the next, so every buffer has grown

// A session played live, frame by frame, as HeadlessSession plays one: the pilot restarts runs
// and takes second chances, the bot plays.
class PlayedSession {
 public:
  explicit PlayedSession(int squaresPerLane)
      : game_(GameSession::Settings{.options = Options(), .track = {squaresPerLane}}),
        bot_(game_.scene(), game_.main()),
        pilot_(game_.scene(), game_.main(), kEndlessRuns, &bot_) {
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  // The pilot's and the bot's look at the scene, their pointer events, then the frame itself.
  void Frame() {
    ++frame_;
    const uint64_t before = bench::HeapAllocations();
    for (const auto& event : pilot_.EventsFor(frame_, game_.finishedRuns())) game_.Queue(event);
    const uint64_t looked = bench::HeapAllocations();
    game_.Step(SessionOptions::kFrameTime);
    lastPlayerAllocations_ = looked - before;
    lastSceneAllocations_ = bench::HeapAllocations() - looked;
  }
  // The heap allocations of the last frame: the simulated player's look, the session's frame.
  uint64_t lastPlayerAllocations() const { return lastPlayerAllocations_; }
  uint64_t lastSceneAllocations() const { return lastSceneAllocations_; }

  // The figure running, the bot at the controls: what steady play is.
  bool InPlay() const {
    const content::MainScene& main = game_.main();
    return main.gameManager->isPlay && !main.playerController->isDead &&
           main.uiStart->playerInputUI->activeInHierarchy();
  }

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.seed = 7;
    options.runs = kEndlessRuns;
    options.bot = true;
    return options;
  }

  GameSession game_;
  platform::simulated::Bot bot_;
  platform::simulated::Pilot pilot_;
  uint64_t frame_ = 0;
  uint64_t lastPlayerAllocations_ = 0;
  uint64_t lastSceneAllocations_ = 0;
};

// Kept out of line so that a profiler can count what exactly one measured frame costs.
[[gnu::noinline]] void PlayFrame(PlayedSession& session) { session.Frame(); }

void BM_MainSceneFrame(benchmark::State& state) {
  PlayedSession session(static_cast<int>(state.range(0)));
  uint64_t sceneAllocations = 0;
  uint64_t playerAllocations = 0;
  uint64_t steadyFrames = 0;
  for (auto _ : state) {
    if (!session.InPlay()) {
      // Between runs (the game-over screen, the restart) is not steady play.
      state.PauseTiming();
      while (!session.InPlay()) session.Frame();
      state.ResumeTiming();
    }
    PlayFrame(session);
    // The frame the figure dies in ends the run's play: it shows the game-over screen and saves.
    if (!session.InPlay()) continue;
    sceneAllocations += session.lastSceneAllocations();
    playerAllocations += session.lastPlayerAllocations();
    ++steadyFrames;
  }
  // Counts, not rates, so that a rare allocation does not round away to nothing.
  state.counters["scene_allocations"] = static_cast<double>(sceneAllocations);
  state.counters["bot_allocations"] = static_cast<double>(playerAllocations);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainSceneFrame)->ArgName("squares_per_lane")->Arg(15)->Arg(150)->Arg(1500);
// A fixed count of frames, for scripts/bench to divide a profiler's instruction count by.
BENCHMARK(BM_MainSceneFrame)->Name("BM_MainSceneFrame_Fixed")->Arg(15)->Iterations(6000);

// A ten-minute session of the bot's, recorded once, then played back from a fresh data folder
// as `flipstep-sim replay` does; the last run must end as it did when recorded.
void BM_Replay36000Frames(benchmark::State& state) {
  SessionOptions options;
  options.seed = 11;
  options.runs = kEndlessRuns;
  options.bot = true;
  options.maxFrames = 36'000;
  auto recording = platform::headless::HeadlessSession::Create(options, nullptr, true);
  if (!recording) return state.SkipWithError("no fresh data folder");
  int recordedScore = -1;
  recording->Run([&](const platform::session::RunSummary& run) { recordedScore = run.score; });
  const platform::session::Replay replay = recording->game().Recording();
  recording.reset();

  for (auto _ : state) {
    auto session = platform::headless::HeadlessSession::Create(replay.options);
    int score = -1;
    session->Run([&](const platform::session::RunSummary& run) { score = run.score; }, &replay.input);
    if (score != recordedScore || session->game().frames() != replay.frames) {
      return state.SkipWithError(
          ("the replay ended with score " + std::to_string(score) + ", recorded " + std::to_string(recordedScore))
              .c_str());
    }
  }
  state.counters["frames"] = static_cast<double>(replay.frames);
}
BENCHMARK(BM_Replay36000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
