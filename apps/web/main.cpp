// flipstep in a phone's browser: the desktop shell built to WebAssembly and stepped by the
// browser's animation frames. The page (page/index.html) mounts the saves before this starts and
// reads the game through the functions exported at the end.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/web/Page.hpp"
#include "apps/web/PageLeaderboard.hpp"
#include "content/Words.hpp"
#include "engine/log/Log.hpp"
#include "engine/storage/SaveListener.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/SaveManager.hpp"
#include "platform/desktop/DesktopGame.hpp"
#include "platform/session/DisplayName.hpp"
#include "platform/session/Outbox.hpp"

namespace {

std::unique_ptr<desktop::DesktopGame> shell;
std::ostringstream trace;
bool shown = false;
// Where the page puts the saves file the player picks: outside the saves, so it is never written through.
const std::filesystem::path kPickedSaves = "/tmp/flipstep-picked-saves.json";

// The one place a clock may choose for the game: a new seed each visit unless the page gives one.
uint64_t WallClockSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

bool UnderSaves(const std::filesystem::path& saved) {
  const auto [end, ignored] = std::mismatch(web::kSavesFolder.begin(), web::kSavesFolder.end(), saved.begin());
  return end == web::kSavesFolder.end();
}

void Frame() {
  if (!shell->RunFrame(emscripten_get_now() / 1000.0)) {
    emscripten_cancel_main_loop();
    return;
  }
  if (!shown) {
    shown = true;
    web::ShowGame();
  }
}

nlohmann::json RectJson(const engine::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

nlohmann::json Control(const engine::Selectable& control) {
  const engine::Rect rect =
      control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(shell->scene().screen());
  return {{"interactable", control.IsInteractable()}, {"rect", RectJson(rect)}};
}

// Where the figure is and the squares of both lanes, in world units, for a test to play by.
nlohmann::json Track(const content::MainScene& main) {
  nlohmann::json lanes = nlohmann::json::array();
  for (const auto& map : main.createMap->maps) {
    nlohmann::json squares = nlohmann::json::array();
    for (int i = 0; map && i < map->childCount(); ++i) {
      const engine::Transform& square = map->GetChild(i);
      squares.push_back(
          {{"x", square.position().x}, {"y", square.position().y}, {"on", square.gameObject().activeSelf()}});
    }
    lanes.push_back(squares);
  }
  const engine::Vector3 figure = main.playerController->transform().position();
  const auto* motor = main.gameManager->playerMotor.Get();
  return {{"figure", {{"x", figure.x}, {"y", figure.y}}},
          {"speed", motor ? motor->speed : 0.0f},
          {"xDelta", main.playerController->xDelta},
          {"lanes", lanes}};
}

// The characters the shop holds as owned.
nlohmann::json Characters(engine::Scene& scene) {
  const auto* shop = scene.FindFirstComponent<game::SaveManager>();
  return shop ? nlohmann::json(shop->buySave.charactersBuyed) : nlohmann::json::array();
}

// Where the controls of a watched run are on the window, for a test to press.
nlohmann::json WatchControls() {
  constexpr const char* kNames[] = {"pause", "speed", "save", "leave"};
  nlohmann::json controls;
  for (const desktop::WatchControl control : desktop::kWatchControls) {
    controls[kNames[static_cast<size_t>(control)]] =
        RectJson(desktop::ReferenceAreaOn(desktop::WatchControlArea(control), shell->WindowScreen()));
  }
  return controls;
}

std::string State() {
  const content::MainScene& main = shell->main();
  engine::Scene& scene = shell->scene();
  const desktop::Overlay& overlay = shell->overlay();
  return nlohmann::json{
      {"frame", scene.frameCount()},
      {"screen", {{"width", scene.screen().width}, {"height", scene.screen().height}}},
      {"playing", main.gameManager->isPlay},
      {"dead", main.playerController->isDead},
      {"score", main.gameManager->score},
      {"diamonds", main.gameManager->diamonds},
      {"best", scene.settings().GetInt("HighScore", 0)},  // as saved
      {"paused", overlay.paused},
      {"countdown", overlay.resumeCountdown},
      {"language", content::kLanguageCodes[static_cast<size_t>(shell->language())]},
      {"pauseWords", content::Say(shell->language(), desktop::ResumeKey(overlay), {})},
      {"adShowing", overlay.adShowing},
      {"toast", overlay.toast},
      {"notice", overlay.notice},
      {"namePill", overlay.namePill},
      {"namePillRect", RectJson(desktop::ReferenceAreaOn(desktop::kNamePill, scene.screen()))},
      {"nameOpen", overlay.nameOpen},
      {"nameVerdict", overlay.nameVerdict},
      {"rankNote", overlay.rankNote},
      {"daily", overlay.dailyControl},
      {"dailyRect", RectJson(desktop::ReferenceAreaOn(desktop::kDailyControl, scene.screen()))},
      {"watch",
       {{"shown", overlay.watch.shown},
        {"name", overlay.watch.name},
        {"score", overlay.watch.score},
        {"paused", overlay.watch.paused},
        {"fast", overlay.watch.fast},
        {"endedWith", overlay.watch.endedWith ? nlohmann::json(*overlay.watch.endedWith) : nullptr},
        {"window", {{"width", shell->WindowScreen().width}, {"height", shell->WindowScreen().height}}},
        {"controls", WatchControls()}}},
      {"soundOn", main.soundToggle->isOn()},
      {"track", Track(main)},
      {"controls",
       {{"play", Control(*main.playButton)},
        {"start", Control(*main.tutorialStartButton)},
        {"secondChance", Control(*main.acceptSecondChanceButton)},
        {"decline", Control(*main.declineSecondChanceButton)},
        {"restart", Control(*main.restartButton)},
        {"home", Control(*main.homeButton)},
        {"share", Control(*main.shareButton)},
        {"rate", Control(*main.rateButton)},
        {"sound", Control(*main.soundToggle)},
        {"settings", Control(*main.optionsButton)},
        {"settingsBack", Control(*main.optionsBackButton)},
        {"language", Control(*main.languageButton)},
        {"exportSaves", Control(*main.savesExportButton)},
        {"importSaves", Control(*main.savesImportButton)}}},
      {"characters", Characters(scene)}}
      .dump();
}

int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Kept until the next call, for the page to copy.
const char* Keep(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {
// What the page and its tests may read: the state of the game, the session's replay and trace.
EMSCRIPTEN_KEEPALIVE const char* flipstep_state() { return shell ? Keep(State()) : nullptr; }
EMSCRIPTEN_KEEPALIVE const char* flipstep_replay() {
  return shell ? Keep(shell->recording().ToJson().dump() + "\n") : nullptr;
}
EMSCRIPTEN_KEEPALIVE const char* flipstep_trace() { return Keep(trace.str()); }
// The page's word on an outbox entry, kept by the outbox the desktop's client keeps its runs in
// too: a run the server refused for good, with its reason code, and news of a run an operator
// took off the boards. The game tells the player of both.
EMSCRIPTEN_KEEPALIVE void flipstep_outbox_set_aside(const char* name, const char* code) {
  platform::session::Outbox(web::kSavesFolder).SetAside(name, code, SecondsNow());
}
EMSCRIPTEN_KEEPALIVE void flipstep_outbox_tell(const char* name, const char* code) {
  platform::session::Outbox(web::kSavesFolder).Tell(name, code, SecondsNow());
}
// The page has put the saves file the player picked at kPickedSaves.
EMSCRIPTEN_KEEPALIVE void flipstep_import_saves() {
  if (shell) shell->ImportSaves(kPickedSaves);
  std::error_code ignored;
  std::filesystem::remove(kPickedSaves, ignored);
}
// What the player types into the page's name field, and their word to keep it or let it go.
EMSCRIPTEN_KEEPALIVE void flipstep_name_typed(const char* text) {
  if (shell) shell->TypeName(text);
}
EMSCRIPTEN_KEEPALIVE void flipstep_name_done(int keep) {
  if (shell) shell->FinishName(keep != 0);
}
// The page pauses the game when the phone's back gesture or a turn of the screen comes mid-run.
EMSCRIPTEN_KEEPALIVE void flipstep_pause() {
  if (shell) shell->Pause();
}
}

int main() {
  engine::Log::SetEcho(true);
  const web::PageOptions page = web::ReadPageOptions();
  desktop::DesktopOptions options;
  options.seed = page.seed ? *page.seed : WallClockSeed();
  platform::session::SessionOptions::ParseAds(page.ads, options.ads);
  options.dataFolder = web::kSavesFolder;
  options.record = page.record;
  // A seed or advertisements the address chooses, or a recording, make a practice session: unranked.
  options.ranked = !page.seed && page.ads == "ready" && !page.record;
  if (page.trace) options.trace = &trace;
  options.handOverShared = web::SharePicture;
  options.haptics = std::make_shared<web::PageHaptics>();
  options.openNameField = web::OpenNameField;
  options.handOverSaves = web::DownloadSaves;
  options.pickSaves = [] { web::PickSaves(kPickedSaves); };
  options.handOverFile = web::DownloadFile;
  engine::SetSaveListener([](const std::filesystem::path& saved) {
    if (UnderSaves(saved)) web::WriteSavesThrough();
  });
  // With a server set (?server=URL, or ?server for the page's own origin; the page remembers it),
  // each game over goes to the online leaderboard.
  std::unique_ptr<platform::session::LeaderboardClient> online;
  if (page.server) {
    // Without a name of the player's own, the page registers one nobody has.
    std::string name = page.name.value_or("");
    if (const auto problem = platform::session::DisplayName::Problem(name); problem && !name.empty()) {
      engine::Log::Warning("The name '" + name + "' cannot be used (" + *problem + "); the board will give one");
      name.clear();
    }
    online = std::make_unique<web::PageLeaderboard>(name);
  }
  shell = desktop::DesktopGame::Create(options, std::move(online));
  if (!shell) {
    const auto& said = engine::Log::Entries();
    web::ShowFailure(said.empty() ? "The game could not start." : "The game could not start: " + said.back().text);
    return 1;
  }
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
