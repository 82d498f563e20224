#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/Picture.hpp"
#include "platform/desktop/DesktopOptions.hpp"
#include "platform/desktop/FixedStepLoop.hpp"
#include "platform/desktop/FrameStats.hpp"
#include "platform/desktop/IdleScreen.hpp"
#include "platform/desktop/KeyAction.hpp"
#include "platform/desktop/KeyBindings.hpp"
#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/PauseControl.hpp"
#include "platform/desktop/PointerMapper.hpp"
#include "platform/desktop/RunWatch.hpp"
#include "platform/session/CommandEvent.hpp"
#include "platform/session/FreshDataFolder.hpp"
#include "platform/session/GameSession.hpp"
#include "platform/session/LeaderboardClient.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/SavesArchive.hpp"
#include "platform/session/Sitting.hpp"

namespace engine {
class LocalRewardedAds;
}

namespace desktop {

class Gamepad;
class MixerAudioDevice;
class SavesExchange;
class SceneRenderer;
class SdlWindow;

// The game in a window. SDL's events become pointer events and commands queued in the game
// session, which the next fixed step dispatches inside its frame as a replay does; the scene steps
// at 1/60 s as often as real time allows; the latest state is drawn once per display frame, at
// the draw point of the frame's last step, where a shared screenshot finds it.
class DesktopGame {
 public:
  enum class StartFailure {
    NoFreshDataFolder,  // a recording needs one, and the player's own data is never used instead
    NoWindow,
  };
  // Null, with the reason logged (and given in `failure`), when the game cannot start. With a
  // leaderboard client, each run at its game over is sent to the online leaderboard and the
  // overlay shows the shared boards.
  static std::unique_ptr<DesktopGame> Create(const DesktopOptions& options,
                                             std::unique_ptr<platform::session::LeaderboardClient> online = nullptr,
                                             StartFailure* failure = nullptr);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // Plays on the real clock until the window is closed, then writes the replay when recording.
  // 0 when all went well, 1 when the replay could not be written.
  int Run();
  // One display frame that begins `now` seconds into the program: events, steps, drawing.
  // False once the window has been closed.
  bool RunFrame(double now);
  // Tells the run under way and writes the replay when recording; false when it cannot be
  // written. Only the first call does anything.
  bool Finish();

  // A saves archive the player brought (the page's file picker): checked, and when it reads
  // correctly the session under way gives way at the next display frame to one on these saves.
  // The player is told either way.
  void ImportSaves(const std::filesystem::path& file);

  // The scene shown: the game's, or the watched run's while one plays.
  engine::Scene& scene() { return game().scene(); }
  const content::MainScene& main() const { return watch_ ? watch_->game().main() : sitting_->game().main(); }
  const Overlay& overlay() const { return overlay_; }
  // The run from a board being watched, if one is.
  RunWatch* watching() { return watch_.get(); }
  // The window's drawable as a screen, which the overlay's controls are laid out on.
  engine::Screen WindowScreen() const;
  // The language shown: the player's choice in the settings, or the device's.
  content::Language language();
  // As a focus loss does; the phone's page also pauses a run this way on the back gesture or a
  // turn of the screen.
  void Pause();
  void GoHome();
  // The name field: what is typed so far, and whether the player keeps it or lets it go.
  void TypeName(const std::string& text);
  void FinishName(bool keep);
  // Everything handed to the session under way so far, as its replay will hold it.
  platform::session::Replay recording() const { return sitting_->game().Recording(); }

 private:
  DesktopGame(const DesktopOptions& options, std::unique_ptr<platform::session::LeaderboardClient> online);
  std::optional<StartFailure> Start();
  bool Recording() const { return options_.record || !options_.recordPath.empty(); }
  // A recorded session's fresh folder keeps no window place, nor gives one.
  bool KeepsWindowPlace() const { return options_.keepWindowPlace && !freshData_; }
  // What this window brings a scene whose files are in `dataFolder`.
  engine::PlatformPorts PortsOn(const std::filesystem::path& dataFolder);
  // Draws the scene in the frames that are shown.
  std::function<void()> DrawHook();
  void BeginSitting();
  // The imported saves replace the ones the data folder holds, with no session open on them, and
  // the game starts again on them.
  void PlayOnImportedSaves();
  // A short line over the game for a moment: a catalogue key, in the language shown.
  void Toast(const std::string& key, const std::vector<std::string>& args = {});
  void TellRun(const platform::session::RunSummary& summary);
  platform::session::GameSession& game() { return watch_ ? watch_->game() : sitting_->game(); }
  void LeaveWatchedRun();
  // The scene under way draws through this game; a ranked run's new session is bound here.
  void BindScene();
  std::string RankNote();
  // A key of the catalogue in the language shown: the player's choice, or the device's.
  std::string Say(std::string_view key, const std::vector<std::string>& args);
  std::string DailyControl();
  // A press of the title's DAILY: the day's ticket is asked for, and its run begins once it is here.
  void PressDaily();
  void BeginDailyRun();
  bool DismissNotice();
  // A press on the leaderboard's shared rows asks for that row's run; true when one was pressed.
  bool PressBoardRow(engine::Vector2 position);
  // The run asked for, once the board has sent it: it plays in place of the game.
  void WatchFetchedRun();
  void WatchKey(SDL_Keycode key);
  void PressWatch(WatchControl control);
  void SaveWatchedRun();
  void OpenNameField();
  // A key while the name field is open; true when the field took it.
  bool NameFieldKey(SDL_Keycode key);

  void HandleEvent(const SDL_Event& event);
  void HandleKey(KeyAction action);
  // The KEYS card: opened from the settings, a press on a row waits for its new key, kept at once.
  void ShowKeys();
  void KeysCardKey(SDL_Keycode key);
  void KeysCardPress(const engine::Vector2& at);
  void HandlePointer(const platform::session::PointerEvent& event);
  void Queue(platform::session::CommandEvent::Kind kind);
  void Queue(const platform::session::PointerEvent& event);
  // Presses the play, start or restart control on screen; false when none is there.
  bool PressControlOnScreen();
  // A tap at the control's centre, as a finger would make it, so a replay meets it as a touch.
  void Tap(const engine::Selectable& control);

  void FollowScreenSize();
  // What the display shows, for whether a frame of it draws.
  IdleScreen::Shown OnScreen() const;
  void Step(bool last);
  void Draw();
  void UpdateOverlay();
  engine::Picture DrawnPixels();
  engine::LocalRewardedAds* Ads() const;
  bool AdShowing() const;

  DesktopOptions options_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<MixerAudioDevice> audio_;  // outlives the scene, whose sources stop on it
  std::unique_ptr<Gamepad> gamepad_;
  KeyBindings keys_;
  // A recorded session plays from a fresh install, so its replay meets the same saved data.
  std::unique_ptr<platform::session::FreshDataFolder> freshData_;
  // Every ranked run at its game over goes to the online board.
  std::unique_ptr<platform::session::LeaderboardClient> online_;
  platform::session::Sitting::Settings sittingSettings_;
  std::unique_ptr<platform::session::Sitting> sitting_;
  std::shared_ptr<SavesExchange> saves_;
  std::optional<platform::session::SavesArchive> importedSaves_;  // waits for the frame's steps to end
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<RunWatch> watch_;  // drawn and stepped in place of the sitting while it lasts

  PointerMapper mapper_;
  FixedStepLoop loop_;
  PauseControl pause_;
  FrameStats stats_;
  IdleScreen idle_;
  bool woken_ = false;  // the player did something since the last display frame
  Overlay overlay_;
  std::set<int> gamePointers_;  // went down on the game: their moves and release go to it too

  double now_ = 0.0;
  double toastUntil_ = 0.0;
  int leaderboardRequests_ = 0;
  std::optional<uint64_t> drawnFrame_;  // the frame the back buffer shows
  bool drawsThisStep_ = false;
  bool quit_ = false;
  bool finished_ = false;
  bool resizeWarned_ = false;
};

}  // namespace desktop
