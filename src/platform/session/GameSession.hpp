#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/object/Scene.hpp"
#include "platform/session/InputEvent.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/RunObserver.hpp"
#include "platform/session/RunSummary.hpp"
#include "platform/session/SessionOptions.hpp"

namespace platform::session {

class HapticCues;
class ReplayWriter;
class TraceRecorder;

// One session of the game as every platform plays it: the main scene laid out for the session's
// options, its input queue, the run observer, the device's vibrations and the recording. A
// platform queues a frame's pointer events and commands, then steps; the frame dispatches them
// itself, after its first-frame steps, so whatever they start belongs to that frame.
class GameSession {
 public:
  struct Settings {
    SessionOptions options;
    // What the platform brings: the data folder, sound, drawing, the outside world.
    engine::PlatformPorts ports{};
    // One JSON line per frame, when given.
    std::ostream* trace = nullptr;
    // Keeps every input handed to the session, so it can be written as a replay.
    bool record = false;
    // The game's track unless a measurement asks for a longer one.
    content::TrackSize track{};
  };

  explicit GameSession(Settings settings);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Input for the next frame; its frame number is the frame that dispatches it.
  void Queue(InputEvent input);
  // One frame of `frameTime` seconds. `onRun` hears of each run that reaches its game-over panel.
  // False, and the frame not played, when its input would take the replay being written past
  // the most a replay file holds.
  bool Step(float frameTime);
  // Tells the run under way, if one has begun, as a run that the session ended.
  void Finish();

  std::function<void(const RunSummary&)> onRun;

  engine::Scene& scene() { return *scene_; }
  const content::MainScene& main() const { return main_; }
  uint64_t frames() const { return scene_->frameCount(); }
  int finishedRuns() const { return observer_->finishedRuns(); }
  // The session so far as a replay; its input is kept only when recording.
  Replay Recording() const;
  // Writes the recording to `writer` as the session plays instead of keeping it, from the first
  // frame on: a session of hours keeps none of its input in memory.
  void RecordTo(ReplayWriter& writer) { writer_ = &writer; }

 private:
  void DispatchInput();
  void Dispatch(const PointerEvent& event);
  void TellRun(const RunSummary& summary);

  SessionOptions options_;
  std::unique_ptr<engine::Scene> scene_;
  content::MainScene main_;
  std::unique_ptr<engine::PointerInput> pointer_;
  std::unique_ptr<RunObserver> observer_;
  std::unique_ptr<HapticCues> haptics_;
  std::unique_ptr<TraceRecorder> trace_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> recorded_;
  bool record_;
  ReplayWriter* writer_ = nullptr;
  int told_ = 0;
};

}  // namespace platform::session
