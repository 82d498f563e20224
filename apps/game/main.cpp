// flipstep: the game in a desktop window. A run can be recorded and played back with
// `flipstep-sim replay FILE`.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "apps/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "platform/desktop/DesktopGame.hpp"
#include "platform/desktop/GameFont.hpp"
#include "platform/desktop/SystemOpener.hpp"
#include "platform/desktop/UnseenDisplay.hpp"
#include "platform/desktop/WithoutComposeTable.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/DisplayName.hpp"
#include "platform/session/Interruption.hpp"
#include "platform/session/PlayerDataFolder.hpp"
#include "platform/session/SavesArchive.hpp"

namespace {

// The one place a clock may choose for the game: a new seed each start unless one is given.
uint64_t WallClockSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

// Before any scene has the player's folder open.
std::optional<std::string> ImportSaves(const std::filesystem::path& file, const std::filesystem::path& dataFolder) {
  std::string problem;
  const auto archive = platform::session::SavesArchive::ReadFile(file, problem);
  if (!archive) return problem;
  if (auto failed = archive->ReplaceSavesIn(dataFolder)) return failed;
  engine::Log::Message("Saves imported from " + file.string());
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // Installed before SDL starts: SDL then keeps its own handlers out, and the game loop looks here.
  platform::session::CatchInterruptions();
  CLI::App app{"Flipstep: tap and swipe to keep the figure's square level with the next"};
  desktop::DesktopOptions options;
  std::optional<uint64_t> seed;
  std::string ads = "ready";
  app.add_option("--record", options.recordPath, "write a replay of the session to this file on exit");
  app.add_option("--seed", seed, "seed of the random source (default: from the clock, and logged)")
      ->transform(apps::SeedText());
  bool fullscreen = false;
  const CLI::Option* fullscreenFlag =
      app.add_flag("--fullscreen,!--windowed", fullscreen,
                   "start full screen, or in a window (default: as it was left; F11 toggles)");
  options.keepWindowPlace = true;
  apps::AddAdsOption(app, ads);
  std::string server;
  std::string name;
  app.add_option("--server", server, "send each run to this online leaderboard, e.g. http://127.0.0.1:8080");
  app.add_option("--name", name, "your name on the online leaderboard (1-16 characters; kept)");
  std::string recover;
  app.add_option("--recover", recover,
                 "move your leaderboard account here with the recovery code another device shows with its name");
  app.add_flag("--stats", options.stats, "log the frame rate every few seconds and on exit");
  std::string importSaves;
  app.add_option("--import-saves", importSaves,
                 "make the saves in this file (exported from the settings) yours, then play on them");
  apps::AddVersionFlag(app, "flipstep");
  if (const auto leave = apps::ParseCommandLine(app, argc, argv, "flipstep")) return apps::Leave(*leave, "flipstep");
  if (fullscreenFlag->count() > 0) options.fullscreen = fullscreen;

  if (!name.empty()) {
    if (const auto problem = platform::session::DisplayName::Problem(name)) {
      std::cerr << "flipstep: --name: " << *problem << "\n";
      return apps::kUsageError;
    }
  }
  // Only the online board's name field takes typing; without one, the video starts without the
  // keyboard's compose table.
  std::optional<desktop::WithoutComposeTable> noCompose;
  if (server.empty()) noCompose.emplace();
  const auto unseen = desktop::UnseenVideoDriver();
  noCompose.reset();
  if (const auto& driver = unseen) {
    std::cerr << "flipstep: no display to show the game on ($DISPLAY and $WAYLAND_DISPLAY reach none, so SDL would draw"
              << " with its " << *driver << " driver, unseen); `flipstep-sim play --bot` plays without one, and"
              << " SDL_VIDEODRIVER=" << *driver << " runs the game unseen on purpose\n";
    SDL_Quit();
    return apps::kUsageError;
  }
  // Found here, before the window opens, so that a missing font is a message and not a crash.
  if (!desktop::FindGameFont()) {
    std::cerr << "flipstep: " << desktop::NoGameFont() << "\n";
    SDL_Quit();
    return apps::kUsageError;
  }
  engine::Log::SetEcho(true);
  options.seed = seed ? *seed : WallClockSeed();
  // A chosen seed, advertisements that behave otherwise or a recording make a practice session:
  // its runs are not ranked.
  options.ranked = !seed && ads == "ready" && options.recordPath.empty();
  // A recorded session plays in a fresh folder of its own, so the player's is not even created.
  if (options.recordPath.empty()) options.dataFolder = platform::session::PlayerDataFolder();
  if (!importSaves.empty()) {
    if (!options.recordPath.empty()) {
      std::cerr << "flipstep: --import-saves: a recorded session plays on a fresh install\n";
      return apps::kUsageError;
    }
    if (const auto problem = ImportSaves(importSaves, options.dataFolder)) {
      std::cerr << "flipstep: --import-saves: " << *problem << "; your saves are as they were\n";
      return apps::kUsageError;
    }
  }
  options.savesFile = platform::session::PlayerSavesFile();
  platform::session::SessionOptions::ParseAds(ads, options.ads);
  // A shared screenshot opens in the user's own viewer, as a phone's share sheet would offer it.
  desktop::SystemOpener opener;
  options.handOverShared = [&opener](const std::filesystem::path& picture, std::string_view, std::string_view) {
    opener.Reap();
    opener.Open(picture);
    return "Screenshot saved";
  };
  int code = 1;
  // The account and the runs waiting to be sent are the player's, even in a recorded session.
  std::unique_ptr<platform::online::OnlineClient> online;
  if (!server.empty()) {
    online = std::make_unique<platform::online::OnlineClient>(platform::online::OnlineSettings{
        .server = server, .dataFolder = platform::session::PlayerDataFolder(), .name = name, .recover = recover});
  }
  desktop::DesktopGame::StartFailure failure{};
  if (const auto game = desktop::DesktopGame::Create(options, std::move(online), &failure)) {
    code = game->Run();
  } else if (failure == desktop::DesktopGame::StartFailure::NoFreshDataFolder) {
    std::cerr << "flipstep: not recording: a recorded session needs a fresh data folder and none could be made\n";
    code = apps::kUsageError;
  }
  // What SDL started for the window (its display and desktop-bus connections) ends with the game.
  SDL_Quit();
  code = apps::Leave(code, "flipstep");
  platform::session::EndIfInterrupted();
  return code;
}
