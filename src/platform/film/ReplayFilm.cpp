#include "platform/film/ReplayFilm.hpp"

#include <algorithm>
#include <memory>
#include <variant>

#include "engine/log/Log.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace platform::film {
namespace {

// The game time a frame stands for: its own and that of the frames the cut skips after it.
double SecondsShown(const session::SessionOptions& options, const FilmCut& cut, uint64_t frame) {
  double seconds = 0.0;
  for (uint64_t f = frame; f < frame + cut.every; ++f) seconds += options.FrameTime(f);
  return seconds;
}

// What the desktop would show over the scene: only the advertisement's countdown follows the
// game; a pause, the leaderboard panel and the toasts belong to a player at a window.
desktop::Overlay OverlayOf(engine::Scene& scene) {
  desktop::Overlay overlay;
  if (const auto* ads = dynamic_cast<const engine::LocalRewardedAds*>(&scene.services().rewardedAds())) {
    overlay.adShowing = ads->IsShowing();
    overlay.adSecondsLeft = ads->SecondsLeft();
  }
  return overlay;
}

}  // namespace

std::optional<std::string> FilmReplay(const session::Replay& replay, const FilmSettings& settings,
                                      const std::function<void(const FilmFrame&)>& take) {
  auto opened = desktop::OffscreenTarget::Open(settings.width, settings.height);
  if (const auto* error = std::get_if<std::string>(&opened)) return *error;
  const auto& target = std::get<std::unique_ptr<desktop::OffscreenTarget>>(opened);

  // The film ends with its last frame; the replay's later frames would only be played unseen.
  session::SessionOptions options = replay.options;
  options.maxFrames = std::min(options.maxFrames, settings.cut.to);
  desktop::SceneRenderer renderer(target->renderer(), settings.fontFile);
  session::GameSession* game = nullptr;  // drawn from its first frame, after it is made
  engine::PlatformPorts ports;
  ports.draw = [&] {
    engine::Scene& scene = game->scene();
    const uint64_t frame = scene.frameCount();
    if (!settings.cut.Takes(frame)) return;
    renderer.Draw(scene, game->main(), OverlayOf(scene), scene.time());
    take({frame, renderer.ReadPixels(), SecondsShown(options, settings.cut, frame)});
  };
  auto session = headless::HeadlessSession::Create(options, nullptr, false, settings.start, ports);
  if (!session) {
    const auto& entries = engine::Log::Entries();
    return entries.empty() ? std::string("the session could not start") : entries.back().text;
  }
  game = &session->game();
  session->Run([](const session::RunSummary&) {}, &replay.input);
  return std::nullopt;
}

}  // namespace platform::film
