// flipstep-sim: the headless runner. Builds the scene, runs it at fixed frame times and prints
// a one-line JSON summary.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <iostream>

#include "content/DemoScene.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "platform/headless/FixedStepClock.hpp"
#include "platform/headless/HeadlessRunner.hpp"

namespace {

constexpr int kUsageError = 2;

struct Options {
  int64_t frames = 600;
  uint64_t seed = 1;
  float frameTime = platform::FixedStepClock::kDefaultFrameTime;
};

nlohmann::json Summary(engine::Scene& scene, const Options& options, uint64_t frames) {
  auto& state = game::GameManager::Instance();
  size_t pooled = 0;
  for (const auto& [key, queue] : game::ObjectPool::Instance().poolDictionary) pooled += queue.size();
  return {{"seed", options.seed},       {"frames", frames},           {"time", scene.time()},
          {"score", state.score},       {"diamonds", state.diamonds}, {"pooled", pooled},
          {"objects", scene.RootObjects().size()}};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Flipstep headless runner: runs the game without a window and prints a JSON summary"};
  Options options;
  app.add_option("--frames", options.frames, "frames to run")->check(CLI::Range(int64_t{0}, int64_t{100000000}));
  app.add_option("--seed", options.seed, "seed of the random source");
  app.add_option("--dt", options.frameTime, "frame time in seconds")->check(CLI::Range(1e-6f, 0.1f));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "flipstep-sim: " << error.what() << "\n" << app.help() << "\n";
    return kUsageError;
  }

  engine::Log::SetEcho(true);
  engine::Scene scene;
  scene.random().Seed(options.seed);
  content::BuildDemoScene(scene);
  platform::HeadlessRunner runner(scene, platform::FixedStepClock(options.frameTime));
  runner.RunFrames(static_cast<uint64_t>(options.frames));
  std::cout << Summary(scene, options, runner.frames()).dump() << "\n";
  return 0;
}
