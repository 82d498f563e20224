#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/object/Scene.hpp"
#include "platform/headless/CommandEvent.hpp"
#include "platform/headless/FreshDataFolder.hpp"
#include "platform/headless/PointerEvent.hpp"
#include "platform/headless/RunSummary.hpp"
#include "platform/headless/SessionOptions.hpp"

namespace platform {

// The game without a window: the main scene at fixed (or listed) frame times, its pointer events
// either made live by the pilot and bot or played back from a replay.
class HeadlessSession {
 public:
  explicit HeadlessSession(SessionOptions options);
  ~HeadlessSession();

  // Plays until every run is over or the frames run out; `script`, when given, replaces the pilot,
  // and `commands` are played back with it, each after its frame's pointer events.
  void Run(const std::function<void(const RunSummary&)>& onRun, std::ostream* trace = nullptr,
           const std::vector<PointerEvent>* script = nullptr, const std::vector<CommandEvent>* commands = nullptr);

  const std::vector<PointerEvent>& events() const { return events_; }
  uint64_t frames() const { return frames_; }
  engine::Scene& scene() { return *scene_; }
  const content::MainScene& main() const { return main_; }

 private:
  void Apply(const PointerEvent& event);

  SessionOptions options_;
  FreshDataFolder data_;  // before the scene, which opens its files there
  std::unique_ptr<engine::Scene> scene_;
  content::MainScene main_;
  std::unique_ptr<engine::PointerInput> pointer_;
  std::vector<PointerEvent> events_;
  uint64_t frames_ = 0;
};

}  // namespace platform
