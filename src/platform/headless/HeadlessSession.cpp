#include "platform/headless/HeadlessSession.hpp"

#include "engine/services/GestureRecognizer.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/UiHitTest.hpp"
#include "platform/headless/Bot.hpp"
#include "platform/headless/Pilot.hpp"
#include "platform/headless/RunObserver.hpp"
#include "platform/headless/TraceRecorder.hpp"

namespace platform {
namespace {

engine::LocalRewardedAds::Mode AdsMode(SessionOptions::Ads ads) {
  switch (ads) {
    case SessionOptions::Ads::Ready:
      return engine::LocalRewardedAds::Mode::Normal;
    case SessionOptions::Ads::Never:
      return engine::LocalRewardedAds::Mode::NeverReady;
    case SessionOptions::Ads::Skip:
      return engine::LocalRewardedAds::Mode::AlwaysSkip;
  }
  return engine::LocalRewardedAds::Mode::Normal;
}

// A phone-like density: 400 dpi on a 1920-pixel-high screen, so swipe distances in dp come out
// as a thumb would make them.
float DpiFor(int screenHeight) { return 400.0f * static_cast<float>(screenHeight) / 1920.0f; }

}  // namespace

HeadlessSession::HeadlessSession(SessionOptions options)
    : options_(std::move(options)), scene_(std::make_unique<engine::Scene>()) {
  engine::Scene& scene = *scene_;
  scene.random().Seed(options_.seed);
  scene.screen().width = options_.screenWidth;
  scene.screen().height = options_.screenHeight;
  scene.services().SetRewardedAds(
      std::make_shared<engine::LocalRewardedAds>(engine::LocalRewardedAds::Settings{.mode = AdsMode(options_.ads)}));
  scene.services().SetGestures(std::make_shared<engine::GestureRecognizer>(
      [&scene](engine::Vector2 point) { return engine::UiHitTest::AnyControlCovers(scene, point); },
      DpiFor(options_.screenHeight)));
  main_ = content::BuildMainScene(scene);
  pointer_ = std::make_unique<engine::PointerInput>(scene);
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::Apply(const PointerEvent& event) {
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
  events_.push_back(event);
}

void HeadlessSession::Run(const std::function<void(const RunSummary&)>& onRun, std::ostream* trace,
                          const std::vector<PointerEvent>* script) {
  engine::Scene& scene = *scene_;
  std::unique_ptr<TraceRecorder> recorder;
  if (trace) recorder = std::make_unique<TraceRecorder>(scene, main_, *trace);
  scene.Awaken();
  Bot bot(scene, main_);
  Pilot pilot(scene, main_, options_.runs, options_.bot ? &bot : nullptr);
  RunObserver observer(main_, options_.seed);
  size_t next = 0;

  for (uint64_t frame = 1; frame <= options_.maxFrames; ++frame) {
    if (script) {
      for (; next < script->size() && (*script)[next].frame == frame; ++next) Apply((*script)[next]);
    } else {
      for (const PointerEvent& event : pilot.EventsFor(frame, observer.finishedRuns())) Apply(event);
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

}  // namespace platform
