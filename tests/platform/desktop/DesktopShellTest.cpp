/*
 * Drives the desktop game through SDL's event queue and checks what it shows, records and saves.
 * The fixture holds one DesktopGame on dummy drivers; Mouse, Key and Window queue events, and
 * Frames or Wait then moves the clock and runs the display frame that takes them. Open has to come
 * first, since the other helpers use the game it creates. Results are read from overlay(), main(),
 * scene() and recording(). Small LeaderboardClient classes feed in tickets, notices, names and
 * runs, and several tests close the game and open it again on the same folder to see what was
 * kept.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioOut.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/Transform.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIOptions.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/DesktopGame.hpp"
#include "platform/desktop/GamepadsHere.hpp"
#include "platform/desktop/KeyBindings.hpp"
#include "platform/headless/BotRuns.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "platform/headless/RunRePlay.hpp"
#include "platform/session/PlayableFile.hpp"
#include "platform/session/SavedState.hpp"
#include "platform/session/SavesArchive.hpp"
#include "platform/simulated/Bot.hpp"
#include "platform/simulated/Pilot.hpp"
#include "support/ReplayInput.hpp"
#include "support/ScopedEnvironment.hpp"

namespace {

using testing_support::CommandsOf;
using testing_support::PointerEventsOf;

using Command = platform::session::CommandEvent::Kind;
using PointerKind = platform::session::PointerEvent::Kind;

engine::Vector2 Centre(const engine::Rect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

// The desktop shell off-screen: SDL's dummy video and audio drivers, a clock that the test moves
// a display frame at a time, and input as SDL events pushed into the queue. A display frame
// lasts `stepsPerFrame` game steps, so a long test draws less and the catch-up path is played.
class DesktopShellTest : public ::testing::Test {
 protected:
  // The process id and test name keep folders apart when tests run side by side. The driver
  // variables are set here, before a test can call Open, because SDL chooses its drivers when
  // video and audio start.
  DesktopShellTest()
      : folder(std::filesystem::temp_directory_path() /
               ("flipstep-desktop-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        video("SDL_VIDEODRIVER", "dummy"),
        sound("SDL_AUDIODRIVER", "dummy") {
    std::filesystem::create_directories(folder);
    // Log lines left by an earlier test in the same process would otherwise satisfy a later
    // Contains check.
    engine::Log::Clear();
  }
  ~DesktopShellTest() override {
    // The game is destroyed while its folder and the driver variables still exist. The error_code
    // overload then keeps a failed removal from throwing out of the destructor.
    game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Recording keeps what the game was handed, for the tests that look at it.
  std::string RecordPath() const { return (folder / "session.json").string(); }
  // Puts the fixture's folder in place of whatever dataFolder the caller set, so a test that needs
  // another folder calls Create itself. Reset game before opening again: the assignment would
  // otherwise destroy the old game only after the new one had been built.
  void Open(desktop::DesktopOptions options, std::unique_ptr<platform::session::LeaderboardClient> online = nullptr) {
    options.dataFolder = folder;
    game = desktop::DesktopGame::Create(options, std::move(online));
    ASSERT_TRUE(game) << "no off-screen window";
  }
  // Moves the clock by stepsPerFrame / 60 seconds a time, so a value of 3 makes a display frame of
  // 0.05 seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Wait(stepsPerFrame / 60.0);
  }
  // One display frame, `seconds` after the last.
  void Wait(double seconds) {
    // The clock is absolute and keeps running across a reopened game, so time does not go
    // backwards within a test. A frame that returns false, as after a quit, fails here.
    now += seconds;
    ASSERT_TRUE(game->RunFrame(now));
  }
  // Asks before each frame and once more after the last, so a condition that already holds costs
  // no frame. The limit counts display frames: 600 of them at one step each are ten seconds of
  // clock.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }

  // SDL copies the event into its queue and returns 1; a filtered event gives 0 and an error a
  // negative number. Nothing reaches the game until a frame is run, so several pushes in a row
  // arrive together.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void Mouse(Uint32 type, engine::Vector2 at) {
    SDL_Event event{};
    event.type = type;
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which is filled. The cast drops the fraction: 270.5 arrives as 270.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<Sint32>(at.x);
      event.motion.y = static_cast<Sint32>(at.y);
      // Reports the left button as held, which makes the motion a drag rather than a hover.
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
    }
    Push(event);
  }
  static void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
  }
  static void Window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    Push(event);
  }

  // Press and release fall in two separate frames, so the game sees the button down for a whole
  // display frame.
  void Click(engine::Vector2 at) {
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Frames(1);
    Mouse(SDL_MOUSEBUTTONUP, at);
    Frames(1);
  }
  void Press(const engine::Component& control) {
    // The rectangle is worked out from the control's layout for the present screen, so the press
    // lands on the control whatever the window's size.
    Click(Centre(control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(game->scene().screen())));
  }
  void Swipe(engine::Vector2 from, engine::Vector2 delta) {
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    Frames(1);
    Mouse(SDL_MOUSEMOTION, from + delta * 0.5f);
    Frames(1);
    Mouse(SDL_MOUSEMOTION, from + delta);
    Mouse(SDL_MOUSEBUTTONUP, from + delta);
    Frames(1);
  }
  // A point just below the centre, meant for taps that should hit no particular control: on a
  // screen of 540 by 960 it is 270, 528.
  engine::Vector2 Middle() const {
    const engine::Screen& screen = game->scene().screen();
    return {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.55f};
  }
  // From the title screen into a run: play, then the tutorial's start once it takes presses.
  void StartRun() {
    // Gives the title a few frames before play is pressed. The helper returns right after the
    // second press, so tests that need a run well under way add frames of their own. A failed
    // assertion inside it leaves the helper but not the calling test.
    Frames(5);
    Press(*game->main().playButton);
    ASSERT_TRUE(RunUntil([this] { return game->main().tutorialStartButton->IsInteractable(); }, 600));
    Press(*game->main().tutorialStartButton);
  }

  std::filesystem::path folder;
  ScopedEnvironment video;
  ScopedEnvironment sound;
  std::unique_ptr<desktop::DesktopGame> game;
  double now = 0.0;
  // Read by Frames and not by Wait, whose seconds are taken as given. Tests raise it after Open to
  // cover more game time with fewer drawn frames.
  int stepsPerFrame = 1;
};

TEST_F(DesktopShellTest, ARecordedSessionPlaysBackHeadlessToTheSameRun) {
  const std::filesystem::path file = folder / "recorded.json";
  Open({.seed = 12,
        .ads = platform::session::SessionOptions::Ads::Never,
        .recordPath = file.string(),
        .windowWidth = 270,
        .windowHeight = 480});
  // The headless bot plays, its gestures sent as SDL mouse events, with a few keys in between.
  platform::simulated::Bot bot(game->scene(), game->main());
  platform::simulated::Pilot pilot(game->scene(), game->main(), 1, &bot);
  // Maps a game step to the key sent for it. The steps all lie between 1 and 700, so each key is
  // sent once and keys.size() is also the number of commands expected in the recording.
  const std::map<uint64_t, SDL_Keycode> keys = {{240, SDLK_m}, {300, SDLK_SPACE}, {420, SDLK_UP}, {560, SDLK_s}};
  Frames(1);
  while (game->scene().frameCount() < 700) {
    // The pilot is asked for the step about to run, and its events are queued before that step's
    // frame. If a display frame ran no step or two, events would land in the wrong one, which the
    // assertion at the end of the loop rules out.
    const uint64_t next = game->scene().frameCount() + 1;
    for (const platform::session::PointerEvent& event : pilot.EventsFor(next, 0)) {
      Mouse(event.kind == PointerKind::Down ? SDL_MOUSEBUTTONDOWN
                                            : (event.kind == PointerKind::Up ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION),
            event.position);
    }
    if (const auto key = keys.find(next); key != keys.end()) Key(key->second);
    Frames(1);
    ASSERT_EQ(game->scene().frameCount(), next) << "one step per display frame";
  }
  const auto& main = game->main();
  // Score, position and frame count are copied by value, because the game is gone by the time the
  // replay is compared with them.
  const int score = main.gameManager->score;
  const engine::Vector3 position = main.player->transform().position();
  const uint64_t frames = game->scene().frameCount();
  EXPECT_GT(score, 3);
  EXPECT_GT(PointerEventsOf(game->recording()).size(), 20u);
  EXPECT_EQ(CommandsOf(game->recording()).size(), keys.size());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // A quit makes RunFrame return false, so it is called directly here; Frames would take that for
  // a failure.
  EXPECT_FALSE(game->RunFrame(now + 1.0 / 60.0));
  ASSERT_TRUE(game->Finish());
  game.reset();

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const auto parsed = platform::session::Replay::Parse(text.str());
  // Parse gives either a Replay or an error text. The streamed std::get<std::string> is evaluated
  // only if the assertion fails, so it does not throw when parsing succeeds.
  ASSERT_TRUE(std::holds_alternative<platform::session::Replay>(parsed)) << std::get<std::string>(parsed);
  const auto& replay = std::get<platform::session::Replay>(parsed);
  // The seed and window size set in Open must travel in the recording, since the headless session
  // is created from these options alone.
  EXPECT_EQ(replay.options.seed, 12u);
  EXPECT_EQ(replay.options.screenWidth, 270);
  EXPECT_EQ(replay.options.screenHeight, 480);
  const auto session = platform::headless::HeadlessSession::Create(replay.options);
  // The recorded input is the session's only source of moves here; no bot is attached.
  session->Run([](const platform::session::RunSummary&) {}, &replay.input);
  EXPECT_EQ(session->game().frames(), frames);
  EXPECT_EQ(session->game().main().gameManager->score, score);
  const engine::Vector3 replayed = session->game().main().player->transform().position();
  // Floats are compared exactly, without a tolerance: the same steps on the same input must give
  // the same bits, and a small drift would already mean that the runs diverged.
  EXPECT_EQ(replayed.x, position.x);
  EXPECT_EQ(replayed.y, position.y);
  EXPECT_EQ(replayed.z, position.z);
}

// Without a folder for temporary files a recording cannot start from a fresh save, so it does not
// start at all: the player's own data is neither played on nor changed.
TEST_F(DesktopShellTest, ARecordingWithoutAFreshDataFolderDoesNotStart) {
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a game is created.
  std::ofstream(folder / "settings.json") << "{\"HighScore\":3}";
  std::vector<std::string> temporaries = {"/nonexistent-flipstep-tmp"};
#ifndef __EMSCRIPTEN__
  temporaries.push_back("/proc/self");  // a folder nothing can be made in, even by root
#endif
  for (const std::string& temporary : temporaries) {
    // Lives for one pass of the loop, so every folder is tried with TMPDIR pointing at it alone.
    const ScopedEnvironment tmpdir("TMPDIR", temporary);
    desktop::DesktopOptions options{.recordPath = RecordPath(), .dataFolder = folder};
    // Starts at the other reason, so finding NoFreshDataFolder below proves that Create wrote it.
    desktop::DesktopGame::StartFailure failure = desktop::DesktopGame::StartFailure::NoWindow;
    EXPECT_FALSE(desktop::DesktopGame::Create(options, nullptr, &failure)) << temporary;
    EXPECT_EQ(failure, desktop::DesktopGame::StartFailure::NoFreshDataFolder) << temporary;
  }
  EXPECT_FALSE(std::filesystem::exists(RecordPath()));
  std::ifstream settings(folder / "settings.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settings), {}), "{\"HighScore\":3}");
  // One entry means that settings.json is still alone: the refused start left neither a recording
  // nor other files behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(DesktopShellTest, APausedGameStandsStillAndCountsBackInAfterATapOrAKey) {
  // Pairs a way to pause with a way to come back. The functions only queue events and the loop
  // runs the frames, so hidden and shown, or a press and its release, reach the game within a
  // single frame.
  struct Case {
    const char* how;
    std::function<void()> pause;
    std::function<void()> resume;
  };
  const Case cases[] = {
      {"focus lost, then a tap", [] { Window(SDL_WINDOWEVENT_FOCUS_LOST); },
       [this] {
         Mouse(SDL_MOUSEBUTTONDOWN, Middle());
         Mouse(SDL_MOUSEBUTTONUP, Middle());
       }},
      {"minimised, then any key", [] { Window(SDL_WINDOWEVENT_MINIMIZED); }, [] { Key(SDLK_a); }},
      {"hidden (a browser's page), shown again, then a key",
       [] {
         Window(SDL_WINDOWEVENT_HIDDEN);
         Window(SDL_WINDOWEVENT_SHOWN);
       },
       [] { Key(SDLK_a); }},
      {"escape, then escape", [] { Key(SDLK_ESCAPE); }, [] { Key(SDLK_ESCAPE); }},
      {"the pause button, then a tap on RESUME",
       [this] {
         const engine::Vector2 button =
             Centre(desktop::ReferenceAreaOn(desktop::kPauseControl, game->scene().screen()));
         Mouse(SDL_MOUSEBUTTONDOWN, button);
         Mouse(SDL_MOUSEBUTTONUP, button);
       },
       [this] {
         const engine::Vector2 resume =
             Centre(desktop::ReferenceAreaOn(desktop::kResumeButton, game->scene().screen()));
         Mouse(SDL_MOUSEBUTTONDOWN, resume);
         Mouse(SDL_MOUSEBUTTONUP, resume);
       }},
  };
  Open({.seed = 3, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()});
  StartRun();
  // Counted once the run has started, so the presses of StartRun are left out of the comparison
  // after the loop.
  const size_t events = PointerEventsOf(game->recording()).size();
  for (const Case& c : cases) {
    c.pause();
    Frames(1);
    // Taken once the pause is in force. It must stay the same through the two-second wait and the
    // whole countdown.
    const uint64_t frozen = game->scene().frameCount();
    Wait(2.0);
    Frames(1);
    EXPECT_TRUE(game->overlay().paused) << c.how;
    c.resume();
    Frames(1);
    // Counting down: half a second in still shows 3, then 2 and 1, all without game time passing.
    for (int shown : {3, 2, 1}) {
      // The countdown starts in the frame that took the resume. Half a second later it shows 3, at
      // 1.5 seconds 2 and at 2.5 seconds 1; sampling between the changes keeps rounding of the
      // clock from mattering.
      Wait(shown == 3 ? 0.5 : 1.0);
      EXPECT_FALSE(game->overlay().paused) << c.how;
      EXPECT_EQ(game->overlay().resumeCountdown, shown) << c.how;
      EXPECT_EQ(game->scene().frameCount(), frozen) << c.how;
    }
    // Brings the clock to 3.5 seconds after the resume, past the three-second count. One more
    // frame then gives the game time to step.
    Wait(1.0);
    Frames(1);
    EXPECT_EQ(game->overlay().resumeCountdown, 0) << c.how;
    EXPECT_GT(game->scene().frameCount(), frozen) << c.how;
  }
  // The presses that brought the game back were the pause screen's, not the game's.
  EXPECT_EQ(PointerEventsOf(game->recording()).size(), events);
  // Escape and the A key are among the ways used above, so this also shows that keys which pause
  // or resume are not recorded as commands.
  EXPECT_TRUE(CommandsOf(game->recording()).empty());
}

// HOME on the pause card leaves the run as a closed window would and starts again at the title.
TEST_F(DesktopShellTest, HomeOnThePauseCardLeavesTheRunForTheTitle) {
  Open({.seed = 3, .ads = platform::session::SessionOptions::Ads::Never});
  StartRun();
  // Half a second of play, so that there is a run to leave when the pause button is clicked.
  Frames(30);
  ASSERT_TRUE(game->overlay().pauseControl) << "the pause button shows during a run";
  Click(Centre(desktop::ReferenceAreaOn(desktop::kPauseControl, game->scene().screen())));
  ASSERT_TRUE(game->overlay().paused);
  EXPECT_TRUE(game->overlay().homeOffered);
  Click(Centre(desktop::ReferenceAreaOn(desktop::kHomeButton, game->scene().screen())));
  Frames(5);
  EXPECT_FALSE(game->overlay().paused);
  EXPECT_FALSE(game->overlay().pauseControl);
  // main() is asked again instead of being held from before the click, because the game has
  // started afresh since then.
  EXPECT_TRUE(game->main().uiStart->startGame->activeSelf()) << "back at the title";
  EXPECT_FALSE(game->main().gameManager->isPlay);
  EXPECT_TRUE(engine::Log::Contains("Left the run for the title"));
}

TEST_F(DesktopShellTest, EnterPressesTheControlOnScreenAndMTurnsTheSoundOffAndOn) {
  Open({.seed = 2, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()});
  Frames(5);
  // Enter is expected to act as a tap at the centre of the play button, so that point is worked
  // out before the key is sent, while the title is still as the key will find it.
  const engine::Vector2 play = Centre(
      game->main().playButton->gameObject().GetComponent<engine::RectLayout>()->ScreenRect(game->scene().screen()));
  // The step the next frame will run. Both recorded events must carry it, which makes Enter a
  // whole press within one step.
  const uint64_t next = game->scene().frameCount() + 1;
  Key(SDLK_RETURN);
  Frames(1);
  const auto& events = PointerEventsOf(game->recording());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (platform::session::PointerEvent{next, PointerKind::Down, 9, play}));
  EXPECT_EQ(events[1], (platform::session::PointerEvent{next, PointerKind::Up, 9, play}));
  EXPECT_TRUE(game->main().uiStart->isGoAnimate);

  // The first M switches the sound off and the second switches it on again. Toggle and master
  // volume are checked together so that they cannot drift apart, and the two presses account for
  // the two commands counted below.
  for (bool on : {false, true}) {
    Key(SDLK_m);
    Frames(1);
    EXPECT_EQ(game->main().soundToggle->isOn(), on);
    EXPECT_EQ(game->scene().audio().masterVolume(), on ? 1.0f : 0.0f);
  }
  EXPECT_EQ(CommandsOf(game->recording()).size(), 2u);
}

TEST_F(DesktopShellTest, MuteIsKeptForTheNextLaunch) {
  Open({.seed = 2, .ads = platform::session::SessionOptions::Ads::Never});
  Frames(5);
  Key(SDLK_m);
  Frames(1);
  ASSERT_EQ(game->scene().audio().masterVolume(), 0.0f);
  ASSERT_TRUE(game->Finish());
  game.reset();

  // The fixture's folder is what links the two launches: the second game is a new object and can
  // learn of the mute only from what the first one saved there.
  Open({.seed = 2, .ads = platform::session::SessionOptions::Ads::Never});
  Frames(2);
  EXPECT_EQ(game->scene().audio().masterVolume(), 0.0f);
  EXPECT_FALSE(game->main().soundToggle->isOn());
}

TEST_F(DesktopShellTest, TheLeaderboardShowsTheTopScoresWhenAskedAndATapOrEscapeClosesIt) {
  Open({.seed = 5, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()});
  // Reported straight to the game's services, so the board has one row to show without a run being
  // played.
  game->scene().services().gameServices().ReportScore("leaderboard", 42);
  Frames(5);
  Press(*game->main().leaderboardButton);
  ASSERT_TRUE(game->overlay().leaderboardShown);
  ASSERT_EQ(game->overlay().leaderboard.size(), 1u);
  EXPECT_EQ(game->overlay().leaderboard[0].score, 42);

  // Counted after the press that opened the board, so a difference could come only from the tap
  // that closes it.
  const size_t events = PointerEventsOf(game->recording()).size();
  Click(Middle());
  EXPECT_FALSE(game->overlay().leaderboardShown);
  EXPECT_EQ(PointerEventsOf(game->recording()).size(), events);  // the closing tap was the panel's

  // Opened a second time to try the other way of closing it.
  Press(*game->main().leaderboardButton);
  ASSERT_TRUE(game->overlay().leaderboardShown);
  Key(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(game->overlay().leaderboardShown);
  EXPECT_FALSE(game->overlay().paused);  // Escape closed the panel instead of pausing
}

// The board as a server would have it after the player's runs, without a network.
class HeardBoard : public platform::session::LeaderboardClient {
 public:
  // Requests are dropped and the Take methods answer nullopt, so with this board the game is given
  // no ticket and no run to watch. The classes derived from it override just the calls their tests
  // are about.
  void Submit(platform::session::RunRecording, int) override {}
  std::optional<platform::session::Ticket> TakeTicket() override { return std::nullopt; }
  void AskDaily() override {}
  std::optional<platform::session::Ticket> TakeDaily() override { return std::nullopt; }
  void RefreshBoards() override {}
  void Dismiss(const std::string&) override {}
  void AskName(const std::string&) override {}
  void Rename(const std::string&) override {}
  void FetchRun(const std::string&, const platform::session::BoardRow&) override {}
  std::optional<platform::session::WatchableRun> TakeWatchable() override { return std::nullopt; }
  platform::session::OnlineBoards Boards() const override {
    platform::session::OnlineBoards boards;
    // The board presents itself as set up and reachable. The rank below is the one the game over
    // card is checked for.
    boards.configured = boards.online = true;
    boards.rank = 3;
    return boards;
  }
};

TEST_F(DesktopShellTest, TheGameOverCardIsGivenThePlayersPlaceOnTheOnlineBoard) {
  Open({.seed = 5, .ads = platform::session::SessionOptions::Ads::Never}, std::make_unique<HeardBoard>());
  Frames(2);
  // TakeTicket returned nothing, which is why the note stands on the title before a run has begun.
  EXPECT_EQ(game->overlay().rankNote, "UNRANKED - NO TICKET YET") << "the title says the next run is not ranked";
  StartRun();
  Frames(5);
  EXPECT_EQ(game->overlay().rankNote, "") << "said on the title only";
  // The test sends no input, so the run ends by itself. The restart button taking presses marks
  // the game over, and 60 * 60 frames allow it a minute of game time.
  ASSERT_TRUE(RunUntil([this] { return game->main().restartButton->IsInteractable(); }, 60 * 60));
  EXPECT_FALSE(game->overlay().leaderboardShown);
  EXPECT_EQ(game->overlay().online.rank, 3);
}

// A board with a notice for the player, which hears when it is dismissed.
class NoticeBoard : public HeardBoard {
 public:
  // The list belongs to the test, which still reads it after the board itself has been moved into
  // the game.
  explicit NoticeBoard(std::vector<std::string>& dismissed) : dismissed_(dismissed) {}
  platform::session::OnlineBoards Boards() const override {
    platform::session::OnlineBoards boards = HeardBoard::Boards();
    // Offers the notice until something has been dismissed. From then on both fields stay empty,
    // so the text leaves the overlay at the next look.
    if (dismissed_.empty()) {
      boards.notice = "run-7";
      boards.noticeWords = "it was reviewed and taken off the boards.";
    }
    return boards;
  }
  void Dismiss(const std::string& notice) override { dismissed_.push_back(notice); }

 private:
  std::vector<std::string>& dismissed_;
};

// A run that will not be ranked is told on the title until the player's next tap, which does
// nothing else; the title's controls answer again after it.
TEST_F(DesktopShellTest, ANoticeOfARunNotRankedStaysOnTheTitleUntilATapDismissesIt) {
  std::vector<std::string> dismissed;
  Open({.seed = 5, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()},
       std::make_unique<NoticeBoard>(dismissed));
  Frames(5);
  // The part after the colon is noticeWords as the board gave it; the words before it are the
  // game's own.
  EXPECT_EQ(game->overlay().notice, "This run could not be ranked: it was reviewed and taken off the boards.");
  const size_t events = PointerEventsOf(game->recording()).size();
  Click(Middle());
  Frames(2);
  // One entry, not two: the press and release of the tap, with two more frames after them,
  // dismissed the notice a single time.
  EXPECT_EQ(dismissed, std::vector<std::string>{"run-7"});
  EXPECT_EQ(game->overlay().notice, "");
  EXPECT_EQ(PointerEventsOf(game->recording()).size(), events) << "the tap was the notice's";
  StartRun();
  EXPECT_TRUE(game->main().gameManager->isPlay || game->main().uiStart->isGoAnimate) << "play answers again";
}

// A board that finds "Bob" taken and keeps the name the player chooses.
class NamingBoard : public HeardBoard {
 public:
  explicit NamingBoard(std::vector<std::string>& renamed) : renamed_(renamed) {}
  platform::session::OnlineBoards Boards() const override {
    platform::session::OnlineBoards boards = HeardBoard::Boards();
    // The latest rename wins, so once Rename has run the next call already returns the new name.
    boards.playerName = renamed_.empty() ? "Player 1234" : renamed_.back();
    boards.nameVerdict = verdict_;
    return boards;
  }
  // Keeps the verdict for Boards() to hand out. "Bob" gives a refusal with the reason "taken", and
  // another name gives an acceptance with an empty reason.
  void AskName(const std::string& name) override { verdict_ = {name, name != "Bob", name != "Bob" ? "" : "taken"}; }
  void Rename(const std::string& name) override { renamed_.push_back(name); }

 private:
  std::vector<std::string>& renamed_;
  platform::session::NameVerdict verdict_;
};

// The name on the title opens a field typed with the window's keyboard: what the board refuses
// cannot be kept, Enter keeps the rest and Escape lets it go.
TEST_F(DesktopShellTest, TheNameOnTheTitleIsTypedAnewAndKeptWithEnter) {
  std::vector<std::string> renamed;
  Open({.seed = 5}, std::make_unique<NamingBoard>(renamed));
  Frames(3);
  EXPECT_EQ(game->overlay().namePill, "NAME: Player 1234");
  Click(Centre(desktop::ReferenceAreaOn(desktop::kNamePill, game->scene().screen())));
  ASSERT_TRUE(game->overlay().nameOpen);
  EXPECT_TRUE(SDL_IsTextInputActive()) << "text input only while the field is open";
  const auto type = [this](const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event has a fixed-size text buffer, so snprintf is given its size and ends the text with
    // a null.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    Push(event);
    Frames(1);
  };
  // The field opens holding the present name. "Player 1234" has eleven characters, so eleven
  // backspaces, taken in one frame, leave it empty.
  for (int i = 0; i < 11; ++i) Key(SDLK_BACKSPACE);
  Frames(1);
  EXPECT_EQ(game->overlay().nameText, "");
  type("Bo");
  type("b");
  EXPECT_EQ(game->overlay().nameText, "Bob");
  EXPECT_FALSE(game->overlay().nameOk);
  EXPECT_EQ(game->overlay().nameVerdict, "taken");
  // Enter on a refused name must leave the field open with its text, because the next letter is
  // added to the same "Bob".
  Key(SDLK_RETURN);
  Frames(1);
  EXPECT_TRUE(renamed.empty()) << "a name the board refuses is not kept";
  // One letter sent as two bytes of UTF-8. It makes the name differ from "Bob", so the verdict
  // turns to accepted.
  type("\xC3\xAB");  // ë
  EXPECT_EQ(game->overlay().nameText, "Bob\xC3\xAB");
  EXPECT_TRUE(game->overlay().nameOk);
  Key(SDLK_RETURN);
  Frames(2);
  EXPECT_EQ(renamed, std::vector<std::string>{"Bob\xC3\xAB"});
  EXPECT_FALSE(game->overlay().nameOpen);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(game->overlay().namePill, "NAME: Bob\xC3\xAB") << "shown at once";

  Click(Centre(desktop::ReferenceAreaOn(desktop::kNamePill, game->scene().screen())));
  type("zz");
  // Escape drops the typed "zz", so the list of renames still holds just the one made with Enter.
  Key(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(game->overlay().nameOpen);
  EXPECT_FALSE(game->overlay().paused) << "Escape closed the field and nothing else";
  EXPECT_EQ(renamed.size(), 1u);
}

// A board with one ticket at hand, which keeps what the game sends it.
class TicketBoard : public HeardBoard {
 public:
  explicit TicketBoard(std::vector<platform::session::RunRecording>& sent) : sent_(sent) {}
  // Moves the recording into the test's own list, where it can be re-played after the game is
  // gone.
  void Submit(platform::session::RunRecording recording, int) override { sent_.push_back(std::move(recording)); }
  // std::exchange hands the ticket over and leaves nullopt behind, so the first asker gets it and
  // the next run finds none.
  std::optional<platform::session::Ticket> TakeTicket() override { return std::exchange(ticket_, std::nullopt); }

 private:
  std::vector<platform::session::RunRecording>& sent_;
  std::optional<platform::session::Ticket> ticket_ =
      platform::session::Ticket{.id = "t1", .seed = 77, .rules = std::string(platform::session::kRulesVersion)};
};

// Play pressed with a ticket at hand starts the run in a scene of its own on the ticket's seed, and
// what the game sends at the game over is that scene's recording: it re-plays to the same score.
TEST_F(DesktopShellTest, ARankedRunPlaysInASceneOfItsOwnAndIsSentAsItsOwnRecording) {
  std::vector<platform::session::RunRecording> sent;
  Open({.seed = 5, .ads = platform::session::SessionOptions::Ads::Never}, std::make_unique<TicketBoard>(sent));
  // The title's scene is well past its first step when play is pressed. An input recorded at frame
  // 1 can therefore only belong to a scene made at the press.
  Frames(30);
  StartRun();
  EXPECT_EQ(game->recording().options.seed, 77u) << "a fresh scene took over at the press";
  ASSERT_FALSE(game->recording().input.empty());
  EXPECT_EQ(platform::session::FrameOf(game->recording().input.front()), 1u) << "the press made again at once";
  ASSERT_TRUE(RunUntil([this] { return game->main().restartButton->IsInteractable(); }, 60 * 60));
  ASSERT_EQ(sent.size(), 1u);
  const platform::session::RunRecording& run = sent[0];
  EXPECT_EQ(run.ticket, "t1");
  EXPECT_EQ(run.replay.frames, game->scene().frameCount());
  // Kept by value now, before the second run below plays on in the same scene.
  const int score = game->main().gameManager->score;

  // The next run has no ticket left: it plays on in the same scene, and nothing more is sent.
  const uint64_t before = game->scene().frameCount();
  Press(*game->main().homeButton);
  ASSERT_TRUE(RunUntil([this] { return game->main().playButton->IsInteractable(); }, 10 * 60));
  StartRun();
  // A new scene would begin its count again, so a number above the earlier one shows that the same
  // scene went on.
  EXPECT_GT(game->scene().frameCount(), before);
  ASSERT_TRUE(RunUntil([this] { return game->main().restartButton->IsInteractable(); }, 60 * 60));
  EXPECT_EQ(sent.size(), 1u);

  game.reset();  // the re-play's scene is the process's only one, as on the server
  const auto outcome = platform::headless::RePlayRun(run, {.cpuSeconds = 300});
  // With no run in the outcome the re-play did not succeed, and the reason is printed instead of a
  // score being read.
  ASSERT_TRUE(outcome.run) << outcome.reason;
  EXPECT_EQ(outcome.run->score, score);
}

// Escape closes the settings as a tap on their back control, so the recording replays it.
TEST_F(DesktopShellTest, AClickOpensTheSettingsAndEscapeClosesThemWithoutPausing) {
  Open({.seed = 5, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()});
  Frames(5);
  Press(*game->main().optionsButton);
  const engine::GameObject& panel = *game->main().uiOptions->panel;
  ASSERT_TRUE(panel.activeInHierarchy());
  const size_t events = PointerEventsOf(game->recording()).size();
  Key(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(game->overlay().paused);
  const auto& recorded = PointerEventsOf(game->recording());
  // A tap is recorded as a press and a release, hence two more events than before.
  ASSERT_EQ(recorded.size(), events + 2);
  const engine::Vector2 back =
      Centre(game->main().optionsBackButton->gameObject().GetComponent<engine::RectLayout>()->ScreenRect(
          game->scene().screen()));
  // The recorded position is the centre of the back control, so on playback the same tap closes
  // the settings without knowing of the Escape key.
  EXPECT_EQ(recorded.back().position, back);

  Key(SDLK_ESCAPE);  // with the settings closed, Escape pauses as before
  Frames(1);
  EXPECT_TRUE(game->overlay().paused);
}

// The settings' saves row: an export written where the player is told, then imported into a fresh
// install from that file, which plays on at once with the same best, diamonds and characters.
TEST_F(DesktopShellTest, SavesExportedFromTheSettingsImportIntoAFreshInstall) {
  const platform::session::SavedState player{
      .highScore = 321, .diamond = 58, .buySave = R"({"charactersBuyed":[0,1,4],"characterSelected":4})"};
  // Written before Open, so the game starts with these saves already in its data folder.
  ASSERT_TRUE(player.SeedInto(folder));
  const std::filesystem::path carried = folder / "carried" / platform::session::SavesArchive::kFileName;
  // The export goes to a path inside this folder, so the folder is made first.
  std::filesystem::create_directories(carried.parent_path());
  Open({.seed = 5, .ads = platform::session::SessionOptions::Ads::Never, .savesFile = carried});
  Frames(5);
  Press(*game->main().optionsButton);
  Press(*game->main().savesExportButton);
  EXPECT_EQ(game->overlay().toast, "Saves exported to " + carried.string());
  ASSERT_TRUE(std::filesystem::exists(carried));
  game.reset();

  const std::filesystem::path fresh = folder / "fresh";
  std::filesystem::create_directories(fresh);
  // Create is called directly because Open would put the fixture's own folder in place of the
  // fresh one.
  game = desktop::DesktopGame::Create(
      {.seed = 6, .ads = platform::session::SessionOptions::Ads::Never, .dataFolder = fresh, .savesFile = carried});
  ASSERT_TRUE(game);
  Frames(5);
  // Zero before the import shows that the 321 found afterwards came from the file and not from the
  // earlier install.
  EXPECT_EQ(game->scene().settings().GetInt("HighScore", 0), 0);
  Press(*game->main().optionsButton);
  Press(*game->main().savesImportButton);
  Frames(2);
  EXPECT_EQ(game->overlay().toast, "Saves imported");
  // Compares what is on disk, while the lines after it ask the running scene: the import has to
  // reach both.
  EXPECT_EQ(platform::session::SavedState::Read(fresh), player);
  // The game plays on them now, from its title.
  EXPECT_EQ(game->scene().settings().GetInt("HighScore", 0), 321);
  EXPECT_EQ(game->scene().settings().GetInt("Diamond", 0), 58);
  EXPECT_TRUE(game->main().uiStart->startGame->activeSelf());

  // A file that is not one is refused, and the saves stay as they are.
  std::ofstream(carried) << R"({"format":"flipstep-saves","version":9,"saves":{}})";
  Press(*game->main().optionsButton);
  Press(*game->main().savesImportButton);
  Frames(2);
  EXPECT_EQ(game->overlay().toast,
            "Saves not imported: a newer version of the game wrote it (format 9; this one reads 1)");
  EXPECT_EQ(platform::session::SavedState::Read(fresh), player);
}

TEST_F(DesktopShellTest, TheAdvertisementCoversTheGameUntilATapOnItsCloseMark) {
  Open({.seed = 4, .ads = platform::session::SessionOptions::Ads::Ready, .recordPath = RecordPath()});
  stepsPerFrame = 4;
  StartRun();
  // At four steps a display frame, 15 * 60 frames cover 3600 steps, a minute of game time in which
  // the run has to end and the offer of a second chance take presses.
  ASSERT_TRUE(RunUntil([this] { return game->main().acceptSecondChanceButton->IsInteractable(); }, 15 * 60));
  Press(*game->main().acceptSecondChanceButton);
  ASSERT_TRUE(RunUntil([this] { return game->overlay().adShowing; }, 120));
  EXPECT_GT(game->overlay().adSecondsLeft, 0.0f);

  // A pause holds the advertisement under the pause screen until play counts back in.
  const float left = game->overlay().adSecondsLeft;
  Key(SDLK_ESCAPE);
  Wait(2.0);
  EXPECT_TRUE(game->overlay().paused);
  EXPECT_TRUE(game->overlay().adShowing);
  // Two seconds of clock went by in the pause, yet the value is compared exactly, since the
  // advertisement's time must not have moved at all.
  EXPECT_EQ(game->overlay().adSecondsLeft, left);
  Key(SDLK_ESCAPE);
  Frames(1);
  // Outlasts the three-second countdown begun in the frame before, so play is on again when the
  // tap is tried.
  Wait(3.5);
  Frames(1);
  ASSERT_FALSE(game->overlay().paused);
  EXPECT_EQ(game->overlay().resumeCountdown, 0);

  const size_t events = PointerEventsOf(game->recording()).size();
  // A tap away from the close mark is swallowed: the advertisement stays up and the recording
  // gains nothing.
  Click(Middle());
  EXPECT_TRUE(game->overlay().adShowing);
  EXPECT_EQ(PointerEventsOf(game->recording()).size(), events);

  Click(Centre(desktop::AdCloseAreaOn(game->scene().screen())));
  EXPECT_FALSE(game->overlay().adShowing);
  // Closing is recorded as a command rather than as a tap, so the pointer events stay as they
  // were. The two Escape presses for the pause are not among the commands either.
  ASSERT_EQ(CommandsOf(game->recording()).size(), 1u);
  EXPECT_EQ(CommandsOf(game->recording())[0].kind, Command::CloseAd);
  EXPECT_EQ(PointerEventsOf(game->recording()).size(), events);
}

TEST_F(DesktopShellTest, ASharedScreenshotIsTheDrawnFrameSavedInTheDataFolder) {
  Open({.seed = 6, .ads = platform::session::SessionOptions::Ads::Never});
  stepsPerFrame = 3;  // the share comes in the first of three steps: its frame is drawn for it
  Frames(5);
  Press(*game->main().shareButton);
  const std::filesystem::path file = folder / "ScreenShot.png";
  ASSERT_TRUE(std::filesystem::exists(file));
  // libpng's simplified API wants the structure zeroed and its version set before the read begins.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  // Reading the header is enough here, so libpng's state is released without decoding the picture;
  // the width and height stay in the structure.
  png_image_free(&image);
  EXPECT_EQ(image.width, 540u);
  EXPECT_EQ(image.height, 960u);
  EXPECT_EQ(game->overlay().toast, "Screenshot saved");
  EXPECT_TRUE(engine::Log::Contains("Screenshot saved to " + file.string())) << "the log keeps where it went";
  // The toast is still up after 3.5 seconds and gone after 4.5, so its end is checked without
  // tying the test to an exact moment.
  Wait(3.5);
  EXPECT_NE(game->overlay().toast, "");
  Wait(1.0);
  EXPECT_EQ(game->overlay().toast, "");
}

// A board with one run on it, handed over as soon as the player asks for its row.
class BoardWithARun : public HeardBoard {
 public:
  explicit BoardWithARun(platform::session::WatchableRun run) : run_(std::move(run)) {}
  void FetchRun(const std::string& board, const platform::session::BoardRow& row) override {
    // Remembers which row was asked for as board and player, so player 7 on "leaderboard" becomes
    // "leaderboard/7".
    asked_ = board + "/" + std::to_string(row.player);
  }
  std::optional<platform::session::WatchableRun> TakeWatchable() override {
    // Until that very row has been asked for, nothing is handed over. A click that reached another
    // board or player would leave the test with no run to watch.
    if (asked_ != "leaderboard/7") return std::nullopt;
    return std::exchange(run_, std::nullopt);
  }
  platform::session::OnlineBoards Boards() const override {
    platform::session::OnlineBoards boards = HeardBoard::Boards();
    // The one row on the board. Its player number is the 7 that TakeWatchable waits for.
    boards.top = {{.rank = 1, .name = "Bot", .score = 0, .player = 7}};
    return boards;
  }

 private:
  std::optional<platform::session::WatchableRun> run_;
  std::string asked_;
};

// Every file of a folder and its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Directories themselves are left out, so an empty one does not show up in a comparison of two
    // results.
    if (!entry.is_regular_file()) continue;
    // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(folder).string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

TEST_F(DesktopShellTest, ARunFromTheBoardPlaysPausedAtTwiceTheSpeedToItsScoreAndTheSavesStayAsTheyWere) {
  platform::session::SessionOptions bot;
  bot.seed = 3;
  bot.maxFrames = 10'000;
  // Plays a run with the bot first, so the board has a real recording to offer along with the
  // score it reached.
  const auto recorded = platform::headless::RecordBotRuns(bot, {}, 300);
  ASSERT_EQ(recorded.size(), 1u);
  platform::session::WatchableRun run{
      .run = 12, .score = recorded[0].summary.score, .name = "Bot", .recording = recorded[0].recording};
  // Lies inside the data folder that is compared later. It is still empty when the first listing
  // is taken, and it is removed again before the second, so the run saved into it does not count
  // as a change.
  const std::filesystem::path home = folder / "home";
  std::filesystem::create_directories(home);
  desktop::DesktopOptions options;
  options.seed = 5;
  options.ads = platform::session::SessionOptions::Ads::Never;
  options.savesFile = home / "flipstep-saves.json";
  Open(options, std::make_unique<BoardWithARun>(run));
  Frames(5);
  Press(*game->main().leaderboardButton);
  ASSERT_TRUE(game->overlay().leaderboardShown);
  // Taken with the game open and the board on screen, so whatever the launch itself wrote is
  // already part of the listing.
  const auto saves = FilesIn(folder);

  Click(Centre(desktop::ReferenceAreaOn(desktop::BoardRowArea(desktop::kAllTimeColumn, 0), game->scene().screen())));
  ASSERT_TRUE(game->watching()) << "the row's run plays";
  EXPECT_FALSE(game->overlay().leaderboardShown);
  // Belongs to the run being watched, so this reference is not to be used once Escape has ended
  // the watching.
  platform::session::GameSession& watched = game->watching()->game();
  Key(SDLK_SPACE);
  Frames(1);
  // Read after the frame that took Space, when the pause is already in force.
  const uint64_t paused = watched.frames();
  Frames(3);
  EXPECT_EQ(watched.frames(), paused) << "paused";
  // Space and 2 are both taken in the first of the next three frames, so all three run at double
  // speed: 3 * 2 gives the 6 checked below.
  Key(SDLK_SPACE);
  Key(SDLK_2);
  Frames(3);
  EXPECT_EQ(watched.frames(), paused + 6) << "two frames a step";
  ASSERT_TRUE(RunUntil([this] { return game->overlay().watch.endedWith.has_value(); }, 60 * 60));
  EXPECT_EQ(*game->overlay().watch.endedWith, recorded[0].summary.score) << "the score the board shows";

  Key(SDLK_s);
  Frames(1);
  // The number in the file's name is the run's own, 12, and the folder is the one savesFile lies
  // in.
  const auto file = platform::session::ReadPlayableFile(home / "flipstep-run-12.json");
  ASSERT_TRUE(std::holds_alternative<platform::session::PlayableFile>(file));
  EXPECT_EQ(std::get<platform::session::PlayableFile>(file).replay.frames, recorded[0].recording.replay.frames);
  EXPECT_EQ(game->overlay().toast, "Run saved as flipstep-run-12.json");
  std::filesystem::remove_all(home);

  Key(SDLK_ESCAPE);
  Frames(2);
  EXPECT_FALSE(game->watching());
  EXPECT_TRUE(game->main().uiStart->startGame->activeSelf()) << "the game is back on its title";
  EXPECT_EQ(FilesIn(folder), saves) << "watching wrote nothing of the player's";
}

// A virtual gamepad as SDL's joystick layer presents a real one: its presses and the stick's
// pushes reach the game through the game controller events.
TEST_F(DesktopShellTest, AGamepadStartsARunStepsJumpsAndPausesIt) {
  if (!desktop::GamepadsHere()) GTEST_SKIP() << "no gamepads where this build runs (the phone build under node)";
  // The dummy display's window never has the focus, without which SDL keeps a pad's events back.
  const ScopedEnvironment unfocused("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
  Open({.seed = 3, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()});
  // SDL can attach a virtual device only while its joystick subsystem is running, so this comes
  // after Open.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_TRUE(pad) << SDL_GetError();
  Frames(5);
  const auto press = [&](SDL_GameControllerButton button) {
    // SDL passes a virtual button's state on when it next updates its joysticks. Without a frame
    // between press and release, the second call would overwrite the first and the press would be
    // lost.
    SDL_JoystickSetVirtualButton(pad, button, 1);
    Frames(1);
    SDL_JoystickSetVirtualButton(pad, button, 0);
    Frames(1);
  };
  // Sets the left stick's vertical axis, where positive values point down, and runs the frame that
  // delivers it.
  const auto lean = [&](Sint16 value) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, value);
    Frames(1);
  };

  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game->main().uiStart->isGoAnimate) << "Start presses play";
  ASSERT_TRUE(RunUntil([this] { return game->main().tutorialStartButton->IsInteractable(); }, 600));
  press(SDL_CONTROLLER_BUTTON_START);
  Frames(30);
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  // The stick steps once per push, held or not, and again only once it has come back.
  for (const Sint16 value : {32767, 30000, 20000, 0, -32768, -10000, -32768}) lean(value);
  lean(0);
  // Of the seven leans just two step: 32767 down and the first -32768 up. 30000 and 20000 belong
  // to the same push, and easing off to -10000 is not far enough back for the last -32768 to count
  // again.
  std::vector<Command> kinds;
  for (const auto& command : CommandsOf(game->recording())) kinds.push_back(command.kind);
  EXPECT_EQ(kinds, (std::vector<Command>{Command::ChangeRole, Command::MoveDown, Command::MoveUp, Command::MoveDown,
                                         Command::MoveUp}));

  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game->overlay().paused) << "Start pauses a run";
  EXPECT_EQ(desktop::ResumeKey(game->overlay()), "pause.gamepad-resume") << "the card names the buttons";
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(game->overlay().paused) << "any button resumes";
  EXPECT_EQ(CommandsOf(game->recording()).size(), kinds.size())
      << "the presses that pause and resume are not the game's";

  // The test's handle is closed before the device is detached, and one more frame lets the game
  // meet the removal while it is still open.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  Frames(1);
}

// The settings' KEYS card: a click on JUMP, then J, and J jumps while Space does nothing; a click on
// MOVE UP, then Space, and Space moves up. Both are kept for the next launch.
TEST_F(DesktopShellTest, KeysChangedInTheSettingsWorkAndAreKeptForTheNextLaunch) {
  const auto keyRow = [this](size_t row) {
    return Centre(desktop::ReferenceAreaOn(desktop::KeyRowArea(row), game->scene().screen()));
  };
  // Clicks a row of the card, then sends the key meant for it. keyWaiting holds the number of the
  // row that is listening and goes back to -1 once a key has been taken.
  const auto rebind = [&](size_t row, SDL_Keycode key) {
    Click(keyRow(row));
    EXPECT_EQ(game->overlay().keyWaiting, static_cast<int>(row));
    Key(key);
    Frames(1);
    EXPECT_EQ(game->overlay().keyWaiting, -1);
  };
  Open({.seed = 3, .ads = platform::session::SessionOptions::Ads::Never});
  Frames(5);
  Press(*game->main().optionsButton);
  Press(*game->main().keysButton);
  ASSERT_EQ(game->overlay().keyRows.size(), desktop::KeyBindings::kRows.size());
  EXPECT_EQ(game->overlay().keyRows[0], (std::pair<std::string, std::string>{"keys.move-up", "UP, W"}));
  // JUMP is given J first, which leaves Space free when MOVE UP asks for it. The new key replaces
  // the whole list of a row: row 0 goes from "UP, W" to "SPACE".
  rebind(2, SDLK_j);
  rebind(0, SDLK_SPACE);
  EXPECT_EQ(game->overlay().keyRows[2].second, "J");
  EXPECT_EQ(game->overlay().keyRows[0].second, "SPACE");
  Key(SDLK_ESCAPE);
  Frames(1);
  EXPECT_TRUE(game->overlay().keyRows.empty()) << "Escape closes the card";
  ASSERT_TRUE(game->Finish());
  game.reset();

  // A new game on the same folder. The keys below can work only if the bindings were saved and
  // read back.
  Open({.seed = 3, .ads = platform::session::SessionOptions::Ads::Never, .recordPath = RecordPath()});
  StartRun();
  Frames(30);
  Key(SDLK_j);
  Frames(1);
  Key(SDLK_SPACE);
  Frames(1);
  Key(SDLK_w);
  Frames(1);
  std::vector<Command> kinds;
  for (const auto& command : CommandsOf(game->recording())) kinds.push_back(command.kind);
  // Three keys were pressed but two commands recorded: J jumps, Space moves up and W does nothing.
  EXPECT_EQ(kinds, (std::vector<Command>{Command::ChangeRole, Command::MoveUp})) << "W went with the keys MOVE UP had";
}

}  // namespace
