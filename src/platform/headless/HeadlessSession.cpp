#include "platform/headless/HeadlessSession.hpp"

#include "platform/session/RunObserver.hpp"
#include "platform/session/SessionScene.hpp"
#include "platform/session/TraceRecorder.hpp"
#include "platform/simulated/Bot.hpp"
#include "platform/simulated/Pilot.hpp"

namespace platform::headless {
HeadlessSession::HeadlessSession(session::SessionOptions options)
    : options_(std::move(options)), scene_(std::make_unique<engine::Scene>()) {
  session::SetUpSessionScene(*scene_, options_);
  main_ = content::BuildMainScene(*scene_);
  pointer_ = std::make_unique<engine::PointerInput>(*scene_);
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::Apply(const session::PointerEvent& event) {
  switch (event.kind) {
    case session::PointerEvent::Kind::Down:
      pointer_->Down(event.pointer, event.position);
      break;
    case session::PointerEvent::Kind::Move:
      pointer_->Move(event.pointer, event.position);
      break;
    case session::PointerEvent::Kind::Up:
      pointer_->Up(event.pointer, event.position);
      break;
  }
  events_.push_back(event);
}

void HeadlessSession::Run(const std::function<void(const session::RunSummary&)>& onRun, std::ostream* trace,
                          const std::vector<session::PointerEvent>* script,
                          const std::vector<session::CommandEvent>* commands) {
  engine::Scene& scene = *scene_;
  std::unique_ptr<session::TraceRecorder> recorder;
  if (trace) recorder = std::make_unique<session::TraceRecorder>(scene, main_, *trace);
  scene.Awaken();
  simulated::Bot bot(scene, main_);
  simulated::Pilot pilot(scene, main_, options_.runs, options_.bot ? &bot : nullptr);
  session::RunObserver observer(main_, options_.seed);
  size_t next = 0;
  size_t nextCommand = 0;

  for (uint64_t frame = 1; frame <= options_.maxFrames; ++frame) {
    if (script) {
      for (; next < script->size() && (*script)[next].frame == frame; ++next) Apply((*script)[next]);
      for (; commands && nextCommand < commands->size() && (*commands)[nextCommand].frame == frame; ++nextCommand) {
        (*commands)[nextCommand].ApplyTo(scene, main_);
      }
    } else {
      for (const session::PointerEvent& event : pilot.EventsFor(frame, observer.finishedRuns())) Apply(event);
    }
    scene.Step(options_.FrameTime(frame));
    frames_ = frame;
    if (recorder) recorder->AfterFrame();
    observer.AfterFrame(frame, onRun);
    // A recording ends with the last run; a replay plays all its frames.
    if (!script && observer.finishedRuns() >= options_.runs) break;
  }
  if (observer.finishedRuns() < options_.runs) observer.Finish(frames_, onRun);
}

}  // namespace platform::headless
