#include "platform/desktop/DesktopGame.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/audio/AudioOut.hpp"
#include "engine/log/Log.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/SqliteGameServices.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/util/Callback.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/DeviceLanguage.hpp"
#include "platform/desktop/GameFont.hpp"
#include "platform/desktop/Gamepad.hpp"
#include "platform/desktop/MixerAudioDevice.hpp"
#include "platform/desktop/SavesExchange.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/SdlWindow.hpp"
#include "platform/session/DisplayName.hpp"
#include "platform/session/Interruption.hpp"
#include "platform/session/ReplayFile.hpp"

namespace desktop {
namespace {

using Command = platform::session::CommandEvent::Kind;
using PointerKind = platform::session::PointerEvent::Kind;

// The same frame time as a replay's, to the last bit.
constexpr float kFrameTime = platform::session::SessionOptions::kFrameTime;
constexpr double kToastSeconds = 4.0;
constexpr int kPausedWaitMs = 100;
// The scene's settings in the data folder, where the window's place is read before the scene is made.
constexpr const char* kSettingsFile = "settings.json";

// The same line the runner prints for a run, so a session and its replay can be compared. It goes
// beside the game's log, not into it, so a trace of the session holds what the game said alone.
void LogRun(const platform::session::RunSummary& summary) {
  std::fprintf(stderr, "Run: %s\n", summary.ToJson().dump().c_str());
}

}  // namespace

std::unique_ptr<DesktopGame> DesktopGame::Create(const DesktopOptions& options,
                                                 std::unique_ptr<platform::session::LeaderboardClient> online,
                                                 StartFailure* failure) {
  std::unique_ptr<DesktopGame> game(new DesktopGame(options, std::move(online)));
  if (const std::optional<StartFailure> failed = game->Start()) {
    if (failure) *failure = *failed;
    return nullptr;
  }
  return game;
}

DesktopGame::DesktopGame(const DesktopOptions& options, std::unique_ptr<platform::session::LeaderboardClient> online)
    : options_(options), online_(std::move(online)) {}
DesktopGame::~DesktopGame() = default;

std::optional<DesktopGame::StartFailure> DesktopGame::Start() {
  std::filesystem::path dataFolder = options_.dataFolder;
  if (Recording()) {
    // The replay starts from a fresh install, so the recorded session does too: it plays back
    // exactly, and the player's own progress is neither used nor changed by it.
    freshData_ = platform::session::FreshDataFolder::Create();
    if (!freshData_) return StartFailure::NoFreshDataFolder;
    dataFolder = freshData_->path();
    engine::Log::Message(
        (options_.recordPath.empty() ? std::string("Recording") : "Recording to " + options_.recordPath) +
        "; this session starts from a fresh save and leaves your own progress untouched");
  }
  SdlWindow::Settings windowSettings;
  windowSettings.width = options_.windowWidth;
  windowSettings.height = options_.windowHeight;
  windowSettings.fullscreen = options_.fullscreen.value_or(false);
  windowSettings.placeOnDisplay = options_.keepWindowPlace;
  if (KeepsWindowPlace()) {
    windowSettings.kept = KeptWindowPlace(engine::SettingsStore(dataFolder / kSettingsFile));
    if (windowSettings.kept && options_.fullscreen) windowSettings.kept->fullscreen = *options_.fullscreen;
  }
  window_ = SdlWindow::Open(windowSettings);
  if (!window_) return StartFailure::NoWindow;
  audio_ = MixerAudioDevice::Open();
  // Silent until the first frame is on screen (RunFrame lets it play): mixing meanwhile only slows that frame.
  if (audio_) audio_->SetPaused(true);

  SDL_PumpEvents();  // a full-screen window has its size once the display has answered
  const WindowSizes sizes = window_->Sizes();
  platform::session::SessionOptions session;
  session.seed = options_.seed;
  session.ads = options_.ads;
  session.frameTime = kFrameTime;
  session.screenWidth = std::max(sizes.drawableWidth, 1);
  session.screenHeight = std::max(sizes.drawableHeight, 1);
  engine::Log::Message("Seed " + std::to_string(options_.seed) + ", screen " + std::to_string(session.screenWidth) +
                       " x " + std::to_string(session.screenHeight));
  saves_ = std::make_shared<SavesExchange>(SavesExchange::Ports{
      .dataFolder = dataFolder,
      .file = options_.savesFile.empty() ? dataFolder / platform::session::SavesArchive::kFileName : options_.savesFile,
      .handOver = options_.handOverSaves,
      .pick = options_.pickSaves,
      .tell = [this](const std::string& key, const std::vector<std::string>& args) { Toast(key, args); },
      .replace = [this](platform::session::SavesArchive archive) { importedSaves_ = std::move(archive); },
      .mayImport = !Recording()});
  sittingSettings_.session.options = session;
  sittingSettings_.session.ports = PortsOn(dataFolder);
  sittingSettings_.session.trace = options_.trace;
  sittingSettings_.session.record = Recording();
  if (online_ && options_.ranked) {
    sittingSettings_.takeTicket = [this] { return online_->TakeTicket(); };
    sittingSettings_.submit = [this](platform::session::RunRecording recording, int score) {
      online_->Submit(std::move(recording), score);
    };
  }
  overlay_.deviceLanguage = DeviceLanguage();
  BeginSitting();
  keys_.ReadFrom(scene().settings());
  renderer_ = std::make_unique<SceneRenderer>(window_->renderer(), GameFontFile());
  BindScene();
  return std::nullopt;
}

void DesktopGame::BeginSitting() {
  sitting_ = std::make_unique<platform::session::Sitting>(sittingSettings_);
  sitting_->onRun = [this](const platform::session::RunSummary& summary) { TellRun(summary); };
  sitting_->onNewSession = [this] { BindScene(); };
}

void DesktopGame::ImportSaves(const std::filesystem::path& file) { saves_->TakeFile(file); }

void DesktopGame::PlayOnImportedSaves() {
  const platform::session::SavesArchive archive = std::move(*importedSaves_);
  importedSaves_.reset();
  sitting_->Finish();
  sitting_.reset();  // its database and files are closed before they are replaced
  const auto& settings = sittingSettings_.session;
  const std::optional<std::string> problem =
      archive.ReplaceSavesIn(settings.ports.dataFolder, settings.ports.dataDurability);
  if (problem) {
    engine::Log::Warning("Saves not imported: " + *problem);
  } else {
    engine::Log::Message("Saves imported; the game starts again on them");
  }
  BeginSitting();
  BindScene();
  // Told in the language of the saves now played on.
  if (problem) {
    Toast("toast.saves-not-imported", {*problem});
  } else {
    Toast("toast.saves-imported");
  }
}

content::Language DesktopGame::language() {
  return content::ChosenLanguage(game::PlayerOptions::Read(scene().settings()), overlay_.deviceLanguage);
}

std::string DesktopGame::Say(std::string_view key, const std::vector<std::string>& args) {
  return content::Say(language(), key, args);
}

void DesktopGame::Toast(const std::string& key, const std::vector<std::string>& args) {
  overlay_.toast = Say(key, args);
  toastUntil_ = now_ + kToastSeconds;
  woken_ = true;
}

void DesktopGame::BindScene() {
  leaderboardRequests_ = 0;
  gamePointers_.clear();
  game().main().keysButton->onClick.Add(engine::Callback<>::Lambda([this] {
    overlay_.keyWaiting = -1;
    ShowKeys();
  }));
}

void DesktopGame::ShowKeys() {
  overlay_.keyRows.clear();
  for (size_t row = 0; row < KeyBindings::kRows.size(); ++row) {
    overlay_.keyRows.emplace_back(KeyBindings::kRows[row].name, keys_.KeysOf(row));
  }
}

void DesktopGame::KeysCardKey(SDL_Keycode key) {
  if (overlay_.keyWaiting < 0) {
    if (key == SDLK_ESCAPE) overlay_.keyRows.clear();
    return;
  }
  // Escape leaves the row as it was, so the card can always be closed.
  if (key != SDLK_ESCAPE) {
    keys_.Bind(static_cast<size_t>(overlay_.keyWaiting), key);
    // A recorded session's fresh folder keeps nothing for the next launch.
    if (!freshData_) keys_.KeepIn(scene().settings());
  }
  overlay_.keyWaiting = -1;
  ShowKeys();
}

void DesktopGame::KeysCardPress(const engine::Vector2& at) {
  const engine::Screen& screen = scene().screen();
  for (size_t row = 0; row < overlay_.keyRows.size(); ++row) {
    if (!ReferenceAreaOn(KeyRowArea(row), screen).Contains(at)) continue;
    overlay_.keyWaiting = static_cast<int>(row);
    return;
  }
  if (!ReferenceAreaOn(kKeysCard, screen).Contains(at)) overlay_.keyRows.clear();
}

std::function<void()> DesktopGame::DrawHook() {
  return [this] {
    if (drawsThisStep_) Draw();
  };
}

engine::PlatformPorts DesktopGame::PortsOn(const std::filesystem::path& dataFolder) {
  engine::PlatformPorts ports;
  ports.dataFolder = dataFolder;
  ports.dataDurability = freshData_ ? platform::session::FreshDataFolder::kDurability : engine::Durability::Durable;
  ports.audio = audio_.get();
  ports.draw = DrawHook();
  ports.openAddress = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("Cannot open " + url + ": " + SDL_GetError());
  };
  ports.screenshotShare = std::make_shared<engine::LocalScreenshotShare>(
      dataFolder, [this] { return DrawnPixels(); },
      [this](const std::filesystem::path& picture, std::string_view text, std::string_view url) {
        // The player is told what happened; where the file went is for the log.
        engine::Log::Message("Screenshot saved to " + picture.string());
        Toast(options_.handOverShared ? options_.handOverShared(picture, text, url) : "toast.shot-saved");
      });
  ports.haptics = options_.haptics;
  ports.savesTransfer = saves_;
  return ports;
}

void DesktopGame::TellRun(const platform::session::RunSummary& summary) { LogRun(summary); }

int DesktopGame::Run() {
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto seconds = [start] {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  // Presenting in step with the display already waits; a driver that does not is held to the
  // display's rate here, against a deadline that moves on by whole periods so the rate holds on average.
  const double period = 1.0 / window_->RefreshRate();
  double deadline = 0.0;
  for (;;) {
    const double frameStart = seconds();
    if (!RunFrame(frameStart)) break;
    if (pause_.paused()) {
      SDL_WaitEventTimeout(nullptr, kPausedWaitMs);  // nothing moves until the player is back
      continue;
    }
    deadline = std::max(deadline + period, frameStart);
    const double early = deadline - seconds();
    if (early > 0.001) SDL_Delay(static_cast<Uint32>(early * 1000.0));
  }
  if (options_.stats) engine::Log::Message("Frame rate over the session: " + stats_.Summary(seconds()));
  return Finish() ? 0 : 1;
}

bool DesktopGame::RunFrame(double now) {
  now_ = now;
  // SDL reads its whole table of controllers as gamepads start, so they wait for a frame on screen.
  if (!gamepad_ && drawnFrame_) gamepad_ = std::make_unique<Gamepad>();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event);
    woken_ = true;
  }
  // An interrupted game ends as a closed window does, so a recording is kept and its folder removed.
  if (quit_ || platform::session::Interruption()) return false;
  if (importedSaves_) PlayOnImportedSaves();
  if (watch_ && watch_->left()) LeaveWatchedRun();
  if (online_ && !watch_) WatchFetchedRun();
  FollowScreenSize();
  pause_.Update(now);
  int steps = 0;
  if (pause_.running()) {
    steps = loop_.StepsAt(now);
  } else {
    loop_.Hold(now);
  }
  const bool draws = idle_.Draws(OnScreen(), now, std::exchange(woken_, false));
  for (int i = 0; i < steps; ++i) Step(i == steps - 1 && draws);
  if (draws) {
    if (steps == 0) Draw();
    SDL_RenderPresent(window_->renderer());
  }
  // A watched run plays silent, and the game under it waits.
  if (audio_) audio_->SetPaused(!pause_.running() || watch_);
  if (options_.stats && !stats_.started()) {
    // Processor time too, which a busy machine does not stretch.
    const auto wait = std::chrono::steady_clock::now() - options_.launched;
    const auto processor = static_cast<long>(std::clock() * 1000.0 / CLOCKS_PER_SEC);
    engine::Log::Message("First frame shown " +
                         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) +
                         " ms after launch, " + std::to_string(processor) + " ms of processor time");
  }
  if (options_.stats) stats_.Frame(now, steps, draws);
  return true;
}

bool DesktopGame::Finish() {
  if (finished_) return true;
  finished_ = true;
  // The window's place is the player's, kept in their settings even when the game closes on a watched run.
  if (KeepsWindowPlace()) KeepWindowPlace(sitting_->game().scene().settings(), window_->Place());
  if (watch_) return true;  // the game closed for the watched run, and no run is recorded then
  // The run under way is told too, as the runner tells it when a replay's frames run out.
  sitting_->Finish();
  if (options_.recordPath.empty()) return true;
  const platform::session::Replay replay = game().Recording();
  if (!platform::session::WriteReplayFile(options_.recordPath, replay)) {
    engine::Log::Warning("The replay could not be written to " + options_.recordPath);
    return false;
  }
  engine::Log::Message("Replay of " + std::to_string(replay.frames) + " frames written to " + options_.recordPath);
  return true;
}

void DesktopGame::HandleEvent(const SDL_Event& event) {
  if (const auto action = gamepad_ ? gamepad_->Action(event) : std::nullopt) {
    if (*action == KeyAction::None) return;
    HandleKey(*action);
    overlay_.gamepad = true;
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      window_->Notice(event.window);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        Pause();
      }
      // A browser's page that is hidden. SDL also hides and shows the window once while it sets up
      // the renderer, before anything has been drawn.
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN && drawnFrame_) Pause();
      return;
    case SDL_KEYDOWN:
      if (watch_ && !event.key.repeat) {
        WatchKey(event.key.keysym.sym);
        return;
      }
      // A page's own input element takes the keys while its name field is open.
      if (overlay_.nameOpen && (options_.openNameField || NameFieldKey(event.key.keysym.sym))) return;
      overlay_.gamepad = false;
      if (event.key.repeat) return;
      if (!overlay_.keyRows.empty()) {
        KeysCardKey(event.key.keysym.sym);
      } else {
        HandleKey(keys_.ActionFor(event.key.keysym.sym));
      }
      return;
    case SDL_TEXTINPUT:
      if (overlay_.nameOpen && !options_.openNameField) TypeName(overlay_.nameText + event.text.text);
      return;
    default:
      if (const auto pointer = mapper_.Map(event, window_->Sizes())) HandlePointer(*pointer);
      return;
  }
}

void DesktopGame::HandleKey(KeyAction action) {
  overlay_.touch = false;
  if (action == KeyAction::FullScreen) {
    window_->ToggleFullscreen();
    return;
  }
  if (action == KeyAction::Mute) {
    Queue(Command::ToggleSound);
    return;
  }
  if (!overlay_.keyRows.empty()) {
    if (action == KeyAction::Pause || action == KeyAction::Back) overlay_.keyRows.clear();
    return;
  }
  if (overlay_.leaderboardShown) {
    if (action == KeyAction::Pause || action == KeyAction::Back) overlay_.leaderboardShown = false;
    return;
  }
  if (pause_.paused()) {
    pause_.Resume(now_);
    return;
  }
  if (!pause_.running() || action == KeyAction::None) return;
  if (DismissNotice()) return;
  if (action == KeyAction::Pause || action == KeyAction::Back) {
    // Escape and a pad's B close the settings panel first, through its back control; Escape
    // otherwise pauses.
    if (game().main().optionsBackButton->IsInteractable()) {
      Tap(*game().main().optionsBackButton);
    } else if (action == KeyAction::Pause) {
      Pause();
    }
    return;
  }
  if (AdShowing()) return;  // the advertisement covers the game
  switch (action) {
    case KeyAction::MoveUp:
      Queue(Command::MoveUp);
      break;
    case KeyAction::MoveDown:
      Queue(Command::MoveDown);
      break;
    case KeyAction::ChangeRole:
      Queue(Command::ChangeRole);
      break;
    case KeyAction::PressPlay:
      PressControlOnScreen();
      break;
    case KeyAction::PlayOrPause:
      if (!PressControlOnScreen()) Pause();
      break;
    default:
      break;
  }
}

// Where a press begins decides where the whole gesture goes: to the game, or to whatever the
// desktop shows over it.
void DesktopGame::HandlePointer(const platform::session::PointerEvent& event) {
  if (event.kind != PointerKind::Down) {
    if (!gamePointers_.contains(event.pointer)) return;
    Queue(event);
    if (event.kind == PointerKind::Up) gamePointers_.erase(event.pointer);
    return;
  }
  overlay_.touch = event.pointer >= PointerMapper::kFirstFinger && event.pointer <= PointerMapper::kLastFinger;
  overlay_.gamepad = false;
  if (pause_.paused()) {
    if (overlay_.homeOffered && ReferenceAreaOn(kHomeButton, scene().screen()).Contains(event.position)) {
      GoHome();
    } else {
      pause_.Resume(now_);
    }
    return;
  }
  if (!pause_.running()) return;
  if (!overlay_.keyRows.empty()) {
    KeysCardPress(event.position);
    return;
  }
  if (watch_) {
    for (const WatchControl control : kWatchControls) {
      if (ReferenceAreaOn(WatchControlArea(control), WindowScreen()).Contains(event.position)) PressWatch(control);
    }
    return;
  }
  if (overlay_.leaderboardShown) {
    if (!PressBoardRow(event.position)) overlay_.leaderboardShown = false;
    return;
  }
  if (DismissNotice()) return;
  if (overlay_.nameOpen) {
    // A press on the card's foot keeps the name; anywhere off the card lets it go.
    const engine::Rect card = ReferenceAreaOn(kNameCard, scene().screen());
    if (!card.Contains(event.position)) {
      FinishName(false);
    } else if (event.position.y > card.y + card.height * 0.8f) {
      FinishName(true);
    }
    return;
  }
  if (!overlay_.namePill.empty() && ReferenceAreaOn(kNamePill, scene().screen()).Contains(event.position)) {
    OpenNameField();
    return;
  }
  if (!overlay_.dailyControl.empty() && ReferenceAreaOn(kDailyControl, scene().screen()).Contains(event.position)) {
    PressDaily();
    return;
  }
  if (AdShowing()) {
    if (AdCloseAreaOn(scene().screen()).Contains(event.position)) Queue(Command::CloseAd);
    return;
  }
  // The pause button's press is the desktop's own: the game never sees it as a tap.
  if (overlay_.pauseControl && ReferenceAreaOn(kPauseControl, scene().screen()).Contains(event.position)) {
    Pause();
    return;
  }
  gamePointers_.insert(event.pointer);
  Queue(event);
}

void DesktopGame::Queue(Command kind) { sitting_->Queue(platform::session::CommandEvent{0, kind}); }
void DesktopGame::Queue(const platform::session::PointerEvent& event) { sitting_->Queue(event); }

// The first control on screen that starts play.
bool DesktopGame::PressControlOnScreen() {
  const content::MainScene& main = game().main();
  const engine::Selectable* controls[] = {main.restartButton, main.tutorialStartButton, main.playButton};
  for (const engine::Selectable* control : controls) {
    if (!control->IsInteractable()) continue;
    Tap(*control);
    return true;
  }
  return false;
}

void DesktopGame::Tap(const engine::Selectable& control) {
  const auto rect = control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene().screen());
  const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  Queue({0, PointerKind::Down, PointerMapper::kKeyboardPointer, centre});
  Queue({0, PointerKind::Up, PointerMapper::kKeyboardPointer, centre});
}

void DesktopGame::Pause() {
  if (pause_.paused()) return;
  pause_.Pause();
  engine::Log::Message("Paused");
}

// The run is left as a closed window leaves it, unranked and untold to the board, and the game
// starts again at the title on the saves as they stand.
void DesktopGame::GoHome() {
  engine::Log::Message("Left the run for the title");
  gamePointers_.clear();
  sitting_->Finish();
  sitting_.reset();
  BeginSitting();
  BindScene();
  pause_ = PauseControl{};
}

// The game's screen is the drawable, so the camera fits the window's real shape. A replay has
// one screen size: a recording whose window changes size afterwards may not play back the same.
void DesktopGame::FollowScreenSize() {
  if (watch_) return;  // a watched run keeps the screen it was played on, or it would play differently
  const WindowSizes sizes = window_->Sizes();
  engine::Screen& screen = scene().screen();
  if (sizes.drawableWidth <= 0 || sizes.drawableHeight <= 0) return;  // minimised
  if (sizes.drawableWidth == screen.width && sizes.drawableHeight == screen.height) return;
  screen.width = sizes.drawableWidth;
  screen.height = sizes.drawableHeight;
  engine::Log::Message("Screen now " + std::to_string(screen.width) + " x " + std::to_string(screen.height));
  if (Recording() && !resizeWarned_) {
    resizeWarned_ = true;
    engine::Log::Warning("The window changed size while recording; the replay keeps the first size and may differ");
  }
}

void DesktopGame::Step(bool last) {
  if (watch_) {
    const int frames = watch_->framesPerStep();
    for (int frame = 0; frame < frames; ++frame) {
      drawsThisStep_ = last && frame == frames - 1;
      watch_->StepFrame();
    }
    drawsThisStep_ = false;
    if (last && frames == 0) Draw();  // paused, or over: the frame it stands at
    return;
  }
  drawsThisStep_ = last;
  BeginDailyRun();
  sitting_->Step(kFrameTime);
  drawsThisStep_ = false;
}

IdleScreen::Shown DesktopGame::OnScreen() const {
  if (watch_ || pause_.countdown() > 0 || AdShowing()) return IdleScreen::Shown::Moving;
  if (pause_.paused()) return IdleScreen::Shown::Paused;
  const content::MainScene& shown = main();
  if (shown.uiStart->startGame->activeSelf() && !shown.uiStart->isGoAnimate) return IdleScreen::Shown::Title;
  if (shown.uiFinish && shown.uiFinish->finishGame->activeSelf()) return IdleScreen::Shown::GameOver;
  return IdleScreen::Shown::Moving;
}

void DesktopGame::Draw() {
  UpdateOverlay();
  if (watch_) {
    engine::Scene& watched = watch_->game().scene();
    renderer_->Draw(watched, watch_->game().main(), overlay_, watched.time());
    return;
  }
  renderer_->Draw(scene(), main(), overlay_, scene().time());
  drawnFrame_ = scene().frameCount();
}

void DesktopGame::UpdateOverlay() {
  overlay_.paused = pause_.paused();
  const content::MainScene& shown = main();
  overlay_.pauseControl = pause_.running() && shown.gameManager->isPlay && !shown.playerController->isDead &&
                          shown.uiStart->playerInputUI->activeSelf();
  // A recording keeps one session, so it has no way home but to close the window.
  overlay_.homeOffered = options_.recordPath.empty();
  overlay_.resumeCountdown = pause_.countdown();
  const engine::LocalRewardedAds* ads = Ads();
  overlay_.adShowing = ads && ads->IsShowing();
  overlay_.adSecondsLeft = ads ? ads->SecondsLeft() : 0.0f;
  if (now_ >= toastUntil_) overlay_.toast.clear();
  overlay_.watch = watch_ ? watch_->Bar() : WatchBar{};
  if (watch_) return;  // the rest is the game's, closed while a run is watched
  engine::GameServices& services = scene().services().gameServices();
  if (services.leaderboardRequests() > leaderboardRequests_) {
    leaderboardRequests_ = services.leaderboardRequests();
    overlay_.leaderboard = services.TopScores("leaderboard", engine::SqliteGameServices::kPanelEntries);
    overlay_.leaderboardShown = true;
    if (online_) online_->RefreshBoards();
  }
  // The game-over card shows the player's place too; the boards are read only while either is up.
  const bool gameOver = main().uiFinish && main().uiFinish->finishGame->activeSelf();
  const bool title = main().uiStart->startGame->activeSelf();
  if (online_ && (overlay_.leaderboardShown || gameOver || title)) overlay_.online = online_->Boards();
  overlay_.rankNote = RankNote();
  if (overlay_.nameOpen) {
    const auto problem = platform::session::DisplayName::Problem(overlay_.nameText);
    const auto& verdict = overlay_.online.nameVerdict;
    const bool heard = verdict.name == overlay_.nameText;
    overlay_.nameOk = !problem && (!heard || verdict.ok);
    overlay_.nameVerdict = problem ? *problem : heard && !verdict.ok ? verdict.words : std::string();
  }
  overlay_.notice = overlay_.rankNote.empty() || overlay_.online.noticeWords.empty() || overlay_.nameOpen
                        ? std::string()
                        : Say("notice.line", {overlay_.online.noticeWords});
  // Under a notice the name waits: the notice's card covers the title.
  overlay_.namePill = overlay_.rankNote.empty() || !options_.ranked || !overlay_.notice.empty()
                          ? std::string()
                          : Say("name.pill", {overlay_.online.playerName});
  overlay_.dailyControl = DailyControl();
}

void DesktopGame::OpenNameField() {
  overlay_.nameOpen = true;
  overlay_.nameText = overlay_.online.playerName;
  if (options_.openNameField) {
    options_.openNameField(overlay_.nameText);
  } else {
    SDL_StartTextInput();  // only while the field is open: the window's input method costs
  }
}

void DesktopGame::TypeName(const std::string& text) {
  woken_ = true;
  if (!overlay_.nameOpen || !online_) return;
  overlay_.nameText = text;
  if (!platform::session::DisplayName::Problem(text)) online_->AskName(text);
}

void DesktopGame::FinishName(bool keep) {
  woken_ = true;
  if (!overlay_.nameOpen) return;
  UpdateOverlay();
  if (keep && !overlay_.nameOk) return;  // the field stays open until the name can be kept
  if (keep && online_ && overlay_.nameText != overlay_.online.playerName) {
    online_->Rename(overlay_.nameText);
    overlay_.online = online_->Boards();
  }
  overlay_.nameOpen = false;
  if (!options_.openNameField) SDL_StopTextInput();
}

bool DesktopGame::NameFieldKey(SDL_Keycode key) {
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    FinishName(true);
  } else if (key == SDLK_ESCAPE) {
    FinishName(false);
  } else if (key == SDLK_BACKSPACE) {
    std::string text = overlay_.nameText;
    // Back over one whole character, however many bytes it takes.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
    TypeName(text);
  }
  return true;  // the field takes every key while it is open
}

bool DesktopGame::PressBoardRow(engine::Vector2 position) {
  const platform::session::OnlineBoards& boards = overlay_.online;
  // A recorded session is one scene from start to end; a watched run would take its place.
  if (!online_ || !boards.online || Recording()) return false;
  const std::pair<const BoardColumnArea*, const std::vector<platform::session::BoardRow>*> columns[] = {
      {&kAllTimeColumn, &boards.top},
      {&kWeeklyColumn, &boards.weekly},
      {&kDailyColumn, &boards.daily},
      {&kAroundColumn, &boards.around}};
  for (const auto& [column, rows] : columns) {
    for (size_t i = 0; i < rows->size(); ++i) {
      if (!ReferenceAreaOn(BoardRowArea(*column, i), scene().screen()).Contains(position)) continue;
      online_->FetchRun(column->board, (*rows)[i]);
      overlay_.online = online_->Boards();
      return true;
    }
  }
  return false;
}

// One game scene lives at a time (the game's managers are found through the scene that is
// current), so the game closes for a watched run and starts again on its title when it is left.
void DesktopGame::WatchFetchedRun() {
  std::optional<platform::session::WatchableRun> fetched = online_->TakeWatchable();
  if (!fetched) return;
  const std::string name = fetched->name;
  sitting_->Finish();
  sitting_.reset();
  engine::PlatformPorts watching;  // drawn, never heard: the watched run's sounds are its player's
  watching.draw = DrawHook();
  auto started = RunWatch::Start(std::move(*fetched), watching);
  if (const auto* problem = std::get_if<std::string>(&started)) {
    engine::Log::Warning("The run of " + name + " cannot be watched: " + *problem);
    BeginSitting();
    BindScene();
    Toast("toast.watch-refused", {*problem});
    return;
  }
  watch_ = std::move(std::get<std::unique_ptr<RunWatch>>(started));
  watch_->onEnd = [](const platform::session::RunSummary& summary) {
    std::fprintf(stderr, "Watched: %s\n", summary.ToJson().dump().c_str());
  };
  overlay_.leaderboardShown = false;
  engine::Log::Message("Watching the run " + std::to_string(watch_->run().run) + " of " + name);
}

void DesktopGame::LeaveWatchedRun() {
  watch_.reset();
  BeginSitting();
  BindScene();
  engine::Log::Message("Left the watched run");
}

engine::Screen DesktopGame::WindowScreen() const {
  const WindowSizes sizes = window_->Sizes();
  engine::Screen screen;
  screen.width = std::max(sizes.drawableWidth, 1);
  screen.height = std::max(sizes.drawableHeight, 1);
  return screen;
}

void DesktopGame::WatchKey(SDL_Keycode key) {
  overlay_.touch = false;
  if (pause_.paused()) {
    pause_.Resume(now_);
    return;
  }
  switch (key) {
    case SDLK_SPACE:
    case SDLK_p:
      PressWatch(WatchControl::Pause);
      break;
    case SDLK_2:
    case SDLK_f:
      PressWatch(WatchControl::Speed);
      break;
    case SDLK_s:
      PressWatch(WatchControl::Save);
      break;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      PressWatch(WatchControl::Leave);
      break;
    case SDLK_F11:
      window_->ToggleFullscreen();
      break;
    default:
      break;
  }
}

void DesktopGame::PressWatch(WatchControl control) {
  watch_->Press(control);
  if (watch_->saveAsked()) SaveWatchedRun();
}

// Beside the exported saves (the home folder), or handed to the page, which downloads it.
void DesktopGame::SaveWatchedRun() {
  const platform::session::WatchableRun& run = watch_->run();
  if (options_.handOverFile) {
    Toast(options_.handOverFile(run.FileName(), run.FileText()));
    return;
  }
  const std::filesystem::path folder =
      options_.savesFile.empty() ? sittingSettings_.session.ports.dataFolder : options_.savesFile.parent_path();
  const std::filesystem::path file = folder / run.FileName();
  if (!engine::IsPlainFileOrNew(file) || !engine::WriteFileAtomically(file, run.FileText())) {
    engine::Log::Warning("The watched run could not be saved to " + file.string());
    Toast("toast.run-not-saved");
    return;
  }
  engine::Log::Message("Watched run saved to " + file.string());
  Toast("Run saved as " + run.FileName());
}

// The notice on the title goes at the player's next tap or key, which does nothing else.
bool DesktopGame::DismissNotice() {
  if (overlay_.notice.empty() || !online_) return false;
  online_->Dismiss(overlay_.online.notice);
  overlay_.online = online_->Boards();
  overlay_.notice.clear();
  return true;
}

// Said on the title only: whether the run that play starts will be on the shared board.
std::string DesktopGame::RankNote() {
  const content::MainScene& shown = main();
  if (!online_ || !shown.uiStart->startGame->activeSelf() || shown.uiStart->isGoAnimate) return {};
  if (!options_.ranked) return Say("ranked.practice", {});
  const std::string note = overlay_.online.tickets > 0 ? "ranked.ranked" : "ranked.no-ticket";
  const int held = overlay_.online.underReview;
  return held > 0 ? Say("ranked.under-review", {note, std::to_string(held)}) : Say(note, {});
}

// Beside PLAY on the title, while the board answers (or to say why it did not).
std::string DesktopGame::DailyControl() {
  const platform::session::OnlineBoards& boards = overlay_.online;
  if (overlay_.rankNote.empty() || !options_.ranked || !overlay_.notice.empty() || overlay_.nameOpen) return {};
  if (!boards.online && boards.dailyWords.empty()) return {};
  if (boards.dailyAsked) return Say("daily.asking", {});
  if (!boards.dailyWords.empty()) return Say(boards.dailyWords, {});
  if (boards.dailyRank > 0) return Say("daily.place", {std::to_string(boards.dailyRank)});
  return Say(boards.dailyPlayed ? "daily.played" : "daily.open", {});
}

void DesktopGame::PressDaily() {
  if (!online_ || overlay_.online.dailyAsked) return;
  online_->AskDaily();
  overlay_.online = online_->Boards();
  overlay_.dailyControl = DailyControl();
}

// Taken on the title only, so a run under way is never cut short; a ticket that arrives while one
// plays waits for the title.
void DesktopGame::BeginDailyRun() {
  const content::MainScene& shown = main();
  if (!online_ || !shown.uiStart->startGame->activeSelf() || shown.uiStart->isGoAnimate) return;
  std::optional<platform::session::Ticket> ticket = online_->TakeDaily();
  if (!ticket) return;
  engine::Log::Message("Daily run on " + ticket->day + (ticket->practice ? ", practice" : ", ranked"));
  Toast(ticket->practice ? "toast.daily-practice" : "toast.daily-ranked");
  sitting_->BeginOn(std::move(*ticket));
}

// A share asked for in an earlier step of this display frame draws that step's frame first.
engine::Picture DesktopGame::DrawnPixels() {
  if (drawnFrame_ != scene().frameCount()) Draw();
  return renderer_->ReadPixels();
}

engine::LocalRewardedAds* DesktopGame::Ads() const {
  return dynamic_cast<engine::LocalRewardedAds*>(
      &(watch_ ? watch_->game() : sitting_->game()).scene().services().rewardedAds());
}

bool DesktopGame::AdShowing() const {
  const engine::LocalRewardedAds* ads = Ads();
  return ads && ads->IsShowing();
}

}  // namespace desktop
