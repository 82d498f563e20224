/*
 * Plays the game frame by frame from queued input. Each step first offers the queue to the replay
 * writer, if one is set, then runs the scene, which calls back into the session to dispatch that
 * queue. Only afterwards do the trace, the haptics and the observer look at the result. Runs the
 * observer reports are counted and passed to the listener, and that count later shapes the
 * recording's options.
 */
#include "platform/session/GameSession.hpp"

#include <utility>

#include "platform/session/HapticCues.hpp"
#include "platform/session/ReplayWriter.hpp"
#include "platform/session/SessionScene.hpp"
#include "platform/session/TraceRecorder.hpp"

namespace platform::session {

GameSession::GameSession(Settings settings)
    : options_(std::move(settings.options)),
      scene_(std::make_unique<engine::Scene>(std::move(settings.ports))),
      record_(settings.record) {
  SetUpSessionScene(*scene_, options_);
  main_ = content::BuildMainScene(*scene_, settings.track);
  pointer_ = std::make_unique<engine::PointerInput>(*scene_);
  observer_ = std::make_unique<RunObserver>(main_, options_.seed);
  haptics_ = std::make_unique<HapticCues>(*scene_, main_);
  if (settings.trace) trace_ = std::make_unique<TraceRecorder>(*scene_, main_, *settings.trace);
  // The callback uses main_ and pointer_, so it is set once both exist. It also holds this, so a
  // session must stay at its address.
  scene_->onInput = [this] { DispatchInput(); };
  scene_->Awaken();
}

// Defined here because unique_ptr needs the complete types that the header only declares.
GameSession::~GameSession() = default;

void GameSession::Queue(InputEvent input) { queued_.push_back(std::move(input)); }

// The frame dispatches all that is queued now, as its own frame number.
bool GameSession::Step(float frameTime) {
  // The scene has not counted this frame yet, hence + 1: after 41 frames the writer is told 42. On
  // a refusal the scene does not advance and nothing is dispatched.
  if (writer_ && !writer_->Take(queued_, frames() + 1)) return false;
  scene_->Step(frameTime);
  if (trace_) trace_->AfterFrame();
  haptics_->AfterFrame();
  observer_->AfterFrame(scene_->frameCount(), [this](const RunSummary& summary) { TellRun(summary); });
  return true;
}

void GameSession::Finish() {
  observer_->Finish(scene_->frameCount(), [this](const RunSummary& summary) { TellRun(summary); });
}

void GameSession::TellRun(const RunSummary& summary) {
  ++told_;
  if (onRun) onRun(summary);
}

Replay GameSession::Recording() const {
  Replay replay{options_, frames(), recorded_};
  // The copy's limits become what was played: after 900 frames with no run told, maxFrames is 900
  // and runs is 1, not 0.
  replay.options.maxFrames = replay.frames;
  // A session stopped during a run replays that run too.
  replay.options.runs = std::max(1, told_);
  return replay;
}

// Inside the frame, after its first-frame steps: the frame number is this frame's.
void GameSession::DispatchInput() {
  const uint64_t frame = scene_->frameCount();
  for (InputEvent& input : queued_) {
    std::visit(
        [&](auto& event) {
          // Stamped through a reference, so the copy recorded below carries the frame too,
          // whatever the caller had set.
          event.frame = frame;
          using Event = std::decay_t<decltype(event)>;
          if constexpr (std::is_same_v<Event, PointerEvent>) {
            Dispatch(event);
          } else {
            event.ApplyTo(*scene_, main_);
          }
        },
        input);
    if (record_) recorded_.push_back(input);
  }
  // Without this the next frame would dispatch the same input again.
  queued_.clear();
}

void GameSession::Dispatch(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      pointer_->Down(event.pointer, event.position);
      break;
    case PointerEvent::Kind::Move:
      pointer_->Move(event.pointer, event.position);
      break;
    case PointerEvent::Kind::Up:
      pointer_->Up(event.pointer, event.position);
      break;
  }
}

}  // namespace platform::session
