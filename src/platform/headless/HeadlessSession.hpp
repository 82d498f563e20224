#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/object/Scene.hpp"
#include "platform/session/CommandEvent.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/PointerEvent.hpp"
#include "platform/session/RunSummary.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::headless {

// The game without a window: the main scene at fixed (or listed) frame times, its pointer events
// either made live by the pilot and bot or played back from a replay.
class HeadlessSession {
 public:
  explicit HeadlessSession(session::SessionOptions options);
  ~HeadlessSession();

  // Plays until every run is over or the frames run out; `script`, when given, replaces the pilot,
  // and `commands` are played back with it, each after its frame's pointer events.
  void Run(const std::function<void(const session::RunSummary&)>& onRun, std::ostream* trace = nullptr,
           const std::vector<session::PointerEvent>* script = nullptr,
           const std::vector<session::CommandEvent>* commands = nullptr);

  const std::vector<session::PointerEvent>& events() const { return events_; }
  uint64_t frames() const { return frames_; }
  engine::Scene& scene() { return *scene_; }
  const content::MainScene& main() const { return main_; }

 private:
  void Apply(const session::PointerEvent& event);

  session::SessionOptions options_;
  session::FreshDataFolder data_;  // before the scene, which opens its files there
  std::unique_ptr<engine::Scene> scene_;
  content::MainScene main_;
  std::unique_ptr<engine::PointerInput> pointer_;
  std::vector<session::PointerEvent> events_;
  uint64_t frames_ = 0;
};

}  // namespace platform::headless
