/*
 * Draws the game into an off-screen SDL renderer and judges the pixels read back, by how much of a
 * box passes a colour test or how far two mean colours lie apart. The boxes come from the scene's
 * own layouts, camera and track, so a box and the picture it measures must be taken at the same
 * frame unless something is meant to move into it. Fixture tests step the scene by frames, set the
 * overlay, then render. The later tests stand alone, and those that play a bot's run draw through
 * a hook handed to a headless session.
 */
#include "platform/desktop/SceneRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "DrawnScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using testing_support::Rgb;

// Exactly 9:16, the shape of the controls' frame, so nothing of the output lies outside it. The
// pixel boxes written out in the pause and leaderboard tests hold for this size only.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The limit on blue is what keeps white out: (255, 200, 0) passes, (255, 255, 255) does not.
bool YellowIsh(Rgb p) { return p.r > 190 && p.g > 160 && p.b < 140; }
// The primary controls' orange, under their gloss as well.
bool WarmIsh(Rgb p) { return p.r > 180 && p.g > 80 && p.r > p.b + 60; }

// The main scene played by pointer, with no advertisement ever ready so the first death ends the
// run, drawn at 540 x 960 by the software renderer.
class SceneRendererTest : public testing_support::MainSceneTest {
 protected:
  SceneRendererTest() : MainSceneTest({.mode = engine::LocalRewardedAds::Mode::NeverReady}) {}

  // A skip here also keeps the test's body from running, so the tests use the renderer without
  // checking it.
  void SetUp() override {
    if (!output.Start(kWidth, kHeight)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
    renderer = std::make_unique<desktop::SceneRenderer>(output.renderer(), testing_support::kFontFile);
  }

  // The overlay is taken as it stands at the call, so a test fills it in before rendering.
  engine::Picture Render(const std::string& pngName = {}) {
    return testing_support::DrawScene(*renderer, *scene, main, overlay, pngName);
  }

  // Resolved for a screen of the output's own size, so the result can be used directly as picture
  // pixels. The control's object must carry a RectLayout, as the pointer is used unchecked.
  engine::Rect ControlRect(const engine::Component& control) const {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(engine::Screen{kWidth, kHeight});
  }

  // The world box of a sprite-sized part, in output pixels, as the main camera sees it.
  engine::Rect OnScreen(const engine::GameObject& part, engine::Vector2 size) const {
    // The view is rebuilt from the camera's present position at each call, since a box worked out
    // before the camera moved would miss the part in a later picture.
    const engine::Camera& camera = *scene->mainCamera();
    const desktop::render::Letterbox box(kWidth, kHeight);
    const desktop::render::WorldView view(box.output(), camera.transform().position().XY(), camera.orthographicSize);
    return view.ToScreen(part.transform().position().XY(), size);
  }

  // Plays from the title into a run. The tutorial's start button takes a while to become
  // interactable, so it is waited for, up to 120 frames, before it is pressed.
  void StartRun() {
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    Press(*main.tutorialStartButton);
  }

  // Declared before the renderer that draws through it: members are destroyed in reverse order, so
  // the SceneRenderer goes while its SDL renderer still exists.
  testing_support::OffscreenRenderer output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  desktop::Overlay overlay;
};

TEST_F(SceneRendererTest, TheTitleScreenShowsTheSkyTheTitleAndAWarmPlayButton) {
  Frames(2);
  const engine::Picture title = Render("title.png");
  ASSERT_EQ(title.width, kWidth);
  ASSERT_EQ(title.height, kHeight);
  // A blank frame or a few flat fills would stay far below this count; gradients and smoothed
  // edges pass it.
  EXPECT_GT(testing_support::DistinctColours(title), 500u);

  const engine::Rect play = ControlRect(*main.playButton);
  // The middle 40% of the button's width, from 10% to 25% of its height: near the top, clear of
  // both the edges and the centre.
  const engine::Rect inside{play.x + play.width * 0.3f, play.y + play.height * 0.1f, play.width * 0.4f,
                            play.height * 0.15f};
  EXPECT_GT(testing_support::ShareOf(title, inside, WarmIsh), 0.8);
  // A strip that ends 30% of the button's height above it, so the comparison is with the
  // background and not with the button's rim.
  const engine::Rect above{play.x, play.y - play.height * 0.6f, play.width, play.height * 0.3f};
  EXPECT_GT(testing_support::ColourDistance(testing_support::MeanColour(title, inside),
                                            testing_support::MeanColour(title, above)),
            150);
}

TEST_F(SceneRendererTest, ARunShowsTheSelectedFaceYellowItsEdgeMarksBrightAndTheFigure) {
  StartRun();
  Frames(30);
  const engine::Picture run = Render("run.png");
  EXPECT_GT(testing_support::DistinctColours(run), 1000u);

  // Both parts are found from the game's state, not from the picture, so the checks below compare
  // what is drawn with what the game says. Where several match, the last one found is kept.
  const engine::GameObject* selected = nullptr;
  const engine::GameObject* marked = nullptr;
  for (const auto& map : main.createMap->maps) {
    for (int i = 0; i < map->childCount(); ++i) {
      const engine::GameObject& square = map->GetChild(i).gameObject();
      if (!square.activeInHierarchy()) continue;
      const engine::GameObject& face = game::PartOf(square.transform(), game::SquarePart::Face);
      for (const auto& component : face.components()) {
        // The cast gives null for components of other kinds, so the pointer is tested before its
        // effect is read.
        const auto* effect = dynamic_cast<const engine::SpriteEffect*>(component.get());
        if (effect && effect->effect == game::CreateMap::kLightning && effect->enabled()) selected = &face;
      }
      const engine::GameObject& mark = game::PartOf(square.transform(), game::SquarePart::MarkNext);
      // Only a mark that lies wholly between the left and right edges will do, as one cut off by
      // an edge could not be measured over its full box.
      const engine::Rect markRect = OnScreen(mark, {0.12f, 0.6f});
      if (mark.activeInHierarchy() && markRect.x > 0 && markRect.x + markRect.width < kWidth) marked = &mark;
    }
  }
  ASSERT_NE(selected, nullptr) << "the figure's square is selected";
  const engine::Rect face = OnScreen(*selected, {2.2f, 0.3f});
  EXPECT_GT(testing_support::ShareOf(run, face, YellowIsh), 0.6);

  ASSERT_NE(marked, nullptr) << "the run-up's height steps are marked";
  const engine::Rect mark = OnScreen(*marked, {0.12f, 0.6f});
  // Above 600 of a possible 765, an average of more than 200 a channel, which the bright mark
  // reaches and a mid-toned background does not.
  EXPECT_GT(testing_support::ShareOf(run, mark, [](Rgb p) { return p.r + p.g + p.b > 600; }), 0.6);

  // The first character is yellow; the sky never is.
  const engine::GameObject& body = main.player->transform().GetChild(0).GetChild(0).gameObject();
  const engine::Rect figure = OnScreen(body, {0.4f, 0.3f});
  EXPECT_GT(testing_support::ShareOf(run, figure, YellowIsh), 0.5);
}

TEST_F(SceneRendererTest, TheGameOverPanelSlidesUpToWhereItsLayoutPutsIt) {
  StartRun();
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 60)) << "the figure dies alone";
  // The layout already gives the final place while the drawn panel is still on its way there, so
  // one box serves for both looks: nearly empty early on, filled later.
  const engine::Rect restart = ControlRect(*main.restartButton);
  const engine::Rect middle{restart.x + restart.width * 0.3f, restart.y + restart.height * 0.1f, restart.width * 0.4f,
                            restart.height * 0.15f};

  Frames(6);  // a fifth of the way in: the panel is still low on the screen
  EXPECT_LT(testing_support::ShareOf(Render(), middle, WarmIsh), 0.2);

  // 46 frames in all since the button became interactable. With 6 of them a fifth of the slide,
  // the whole takes about 30, so the panel has come to rest.
  Frames(40);
  const engine::Picture over = Render("gameover.png");
  EXPECT_GT(testing_support::ShareOf(over, middle, WarmIsh), 0.8);
  // Begins a fifth of the button's height under its bottom edge, to compare the button with what
  // surrounds it.
  const engine::Rect below{restart.x, restart.y + restart.height * 1.2f, restart.width, restart.height * 0.2f};
  EXPECT_GT(testing_support::ColourDistance(testing_support::MeanColour(over, middle),
                                            testing_support::MeanColour(over, below)),
            150);
}

// Whatever the window's shape, nothing beyond the controls' 9:16 frame is left blank: a taller one
// (a phone's) sees more of the world above and below, a wider one the sky beside the 9:16 view.
TEST_F(SceneRendererTest, TheWorldFillsAnOutputOfAnyShapeAroundTheControlsFrame) {
  struct Case {
    const char* shape;
    int width;
    int height;
    engine::Rect outside;  // a strip beyond the 9:16 frame
  };
  // At 900 x 960 the 9:16 frame is 540 wide and leaves 180 on each side; at 390 x 844 it is about
  // 693 high and leaves about 75 above and below. The strips, 170 and 70, stay just inside those
  // margins.
  const Case cases[] = {
      {"wider", 900, 960, {0, 0, 170, 960}},
      {"a phone's, taller", 390, 844, {0, 0, 390, 70}},
  };
  for (const Case& c : cases) {
    // The scene gets its new size before the camera controller is asked to refit the view, and
    // both come before the frames that are drawn.
    scene->screen() = {c.width, c.height};
    main.camera->GetComponent<game::CameraController>()->MultipleResolution();
    // The fixture's output has a fixed size, so each shape gets its own, with a renderer declared
    // after it and therefore destroyed first.
    testing_support::OffscreenRenderer shaped;
    ASSERT_TRUE(shaped.Start(c.width, c.height)) << shaped.error();
    desktop::SceneRenderer shapedRenderer(shaped.renderer(), testing_support::kFontFile);
    Frames(2);
    shapedRenderer.Draw(*scene, main, overlay, scene->time());
    const engine::Picture picture = shapedRenderer.ReadPixels();
    // The sky's gradient and stars, not one flat colour.
    const Rgb corner = testing_support::PixelAt(picture, 0, 0);
    const auto sameAsCorner = [&](Rgb p) { return testing_support::ColourDistance(p, corner) == 0; };
    // More than a tenth of the strip must differ from the corner pixel; a strip left blank would
    // match it everywhere.
    EXPECT_LT(testing_support::ShareOf(picture, c.outside, sameAsCorner), 0.9) << c.shape;
  }
}

TEST_F(SceneRendererTest, TheOverlaysCoverTheGame) {
  Frames(2);
  const engine::Picture plain = Render();
  overlay.adShowing = true;
  overlay.adSecondsLeft = 2.4f;
  const engine::Picture ad = Render("advertisement.png");
  // Cleared between pictures so that each overlay is seen by itself.
  overlay = {};
  overlay.paused = true;
  overlay.resumeCountdown = 2;
  const engine::Picture paused = Render("paused.png");
  overlay = {};
  overlay.leaderboardShown = true;
  overlay.leaderboard = {{120, "2026-01-02T10:00:00Z"}, {80, "2026-01-01T09:00:00Z"}};
  overlay.toast = "Screenshot saved";
  const engine::Picture board = Render("leaderboard.png");

  // Each changes most of the frame, and each differently.
  const engine::Rect frame{0, 0, kWidth, kHeight};
  for (const engine::Picture* covered : {&ad, &paused, &board}) {
    long changed = 0;
    // Steps over four bytes a pixel and compares red alone. A pixel that changes only in green or
    // blue is not counted, so the share can come out too low but never too high.
    for (size_t i = 0; i < plain.rgba.size(); i += 4) changed += plain.rgba[i] != covered->rgba[i] ? 1 : 0;
    EXPECT_GT(static_cast<double>(changed) / (kWidth * kHeight), 0.5);
  }
  EXPECT_GT(testing_support::ColourDistance(testing_support::MeanColour(ad, frame),
                                            testing_support::MeanColour(paused, frame)),
            10);
}

TEST_F(SceneRendererTest, ThePauseAndItsCountdownAreDrawnOverTheGameAndOverTheAdvertisement) {
  const auto white = [](Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; };
  // The dial's dark violet, with some tolerance for smoothed edges and blending.
  const auto ring = [](Rgb p) { return testing_support::ColourDistance(p, {0x2B, 0x21, 0x60}) < 40; };
  const auto brightness = [](Rgb p) { return p.r + p.g + p.b; };
  // Where the pause screen puts its line and its countdown, at half the reference size.
  const engine::Rect line{70, 310, 400, 90};
  // The dial and the digit's box share the centre (270, 555), the digit's lying wholly inside the
  // dial's.
  const engine::Rect dial{195, 480, 150, 150};
  const engine::Rect digit{245, 510, 50, 90};
  const engine::Rect below{0, 700, kWidth, 200};  // nothing of the pause screen's own there
  struct Case {
    const char* what;
    bool paused;
    int countdown;
    bool ad;
  };
  const Case cases[] = {
      {"paused", true, 0, false},
      {"counting down", false, 2, false},
      {"paused during the advertisement", true, 0, true},
      {"counting down during the advertisement", false, 3, true},
  };
  Frames(2);
  for (const Case& c : cases) {
    // Starts each case afresh, then draws it without the pause first. That picture, with the
    // advertisement where the case has one, is the measure for the dimming.
    overlay = {};
    overlay.adShowing = c.ad;
    overlay.adSecondsLeft = 2.4f;
    const engine::Picture under = Render();
    overlay.paused = c.paused;
    overlay.resumeCountdown = c.countdown;
    // Two cases count down, and only the one without the advertisement names a file, so the other
    // does not overwrite it.
    const engine::Picture shown = Render(c.countdown > 0 && !c.ad ? "countdown.png" : "");
    EXPECT_LT(brightness(testing_support::MeanColour(shown, below)),
              brightness(testing_support::MeanColour(under, below)) * 0.75)
        << c.what << ": dimmed";
    // Expected in every case, the countdown ones included, where the paused flag is off.
    EXPECT_GT(testing_support::ShareOf(shown, line, white), 0.05) << c.what << ": PAUSED";
    if (c.countdown == 0) continue;
    EXPECT_GT(testing_support::ShareOf(shown, dial, ring), 0.3) << c.what << ": the dial";
    EXPECT_GT(testing_support::ShareOf(shown, digit, white), 0.1) << c.what << ": the digit";
  }
}

TEST_F(SceneRendererTest, TheSharedBoardsMarkThePlayersRowAndSayWhenOffline) {
  Frames(2);
  overlay.leaderboardShown = true;
  overlay.leaderboard = {{120, "2026-01-02T10:00:00Z"}};
  const engine::Picture local = Render();
  // A reference into the overlay, so what is set through it shows in the next Render.
  auto& online = overlay.online;
  online.configured = true;
  online.playerName = "Ann";
  const engine::Picture offline = Render("leaderboard-offline.png");
  online.online = true;
  online.rank = 2;
  online.top = {{1, "Bob", 140, false}, {2, "Ann", 120, true}, {3, "Cy", 90, false}};
  online.weekly = {{1, "Ann", 120, true}};
  online.daily = {{1, "Ann", 120, true}};
  online.around = {{1, "Bob", 140, false}, {2, "Ann", 120, true}, {3, "Cy", 90, false}};
  const engine::Picture shared = Render("leaderboard-online.png");

  const auto differ = [](const engine::Picture& a, const engine::Picture& b) {
    long changed = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) changed += a.rgba[i] != b.rgba[i] ? 1 : 0;
    return changed;
  };
  EXPECT_GT(differ(local, offline), 0) << "offline says so over the local board";
  // A twentieth of the frame, 25,920 pixels: the shared boards must change far more than a line of
  // text would.
  EXPECT_GT(differ(offline, shared), kWidth * kHeight / 20);
  // The player's own rows are lit in gold; the local board has no such row.
  const engine::Rect panel{45, 125, 450, 705};
  EXPECT_GT(testing_support::ShareOf(shared, panel, YellowIsh), testing_support::ShareOf(local, panel, YellowIsh));
}

// DAILY is drawn in the area a press takes it in, beside PLAY, and nowhere else.
TEST_F(SceneRendererTest, TheDailyControlIsDrawnWhereItIsPressed) {
  Frames(2);
  const engine::Picture without = Render();
  // No frame is stepped between the two pictures, so whatever differs is put down to the control.
  overlay.dailyControl = "DAILY #12";
  const engine::Picture with = Render("title-daily.png");
  const engine::Rect area = desktop::ReferenceAreaOn(desktop::kDailyControl, engine::Screen{kWidth, kHeight});
  long inside = 0;
  long outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Four bytes a pixel, row by row: x = 10, y = 2 gives (2 * 540 + 10) * 4 = 4360.
      const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
      // Red and blue are compared, and a pixel where both are equal counts as untouched.
      if (without.rgba[i] == with.rgba[i] && without.rgba[i + 2] == with.rgba[i + 2]) continue;
      // The condition picks which of the two counters is incremented.
      ++(area.Contains({static_cast<float>(x), static_cast<float>(y)}) ? inside : outside);
    }
  }
  EXPECT_GT(inside, static_cast<long>(area.width * area.height * 0.5f));
  EXPECT_EQ(outside, 0);
}

TEST(SceneRendererFont, AMissingFontIsRefusedNamingTheFile) {
  testing_support::OffscreenRenderer output;
  if (!output.Start(64, 64)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
  try {
    // The constructor itself has to throw; FAIL is reached only if it returns.
    desktop::SceneRenderer renderer(output.renderer(), "/no/such/font.ttf");
    FAIL() << "a renderer without its font";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/no/such/font.ttf"), std::string::npos) << error.what();
  }
}

// Drawing every frame, at whatever time, leaves a run exactly as it is without drawing.
TEST(SceneRendererDeterminism, ABotRunEndsTheSameWhetherDrawnOrNot) {
  testing_support::OffscreenRenderer output;
  // A fifth of the usual size in each direction, still 9:16, as up to 2,400 frames are drawn here.
  if (!output.Start(108, 192)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
  desktop::SceneRenderer renderer(output.renderer(), testing_support::kFontFile);
  const auto play = [&](bool drawn) {
    platform::session::SessionOptions options;
    options.seed = 3;
    options.bot = true;
    options.ads = platform::session::SessionOptions::Ads::Never;
    options.maxFrames = 60 * 40;
    // The ports go into Create, yet the game they draw exists only once Create returns. The hook
    // therefore captures this pointer by reference, and it is filled in before Run starts the
    // frames.
    platform::session::GameSession* game = nullptr;
    int frame = 0;
    engine::PlatformPorts ports;
    if (drawn) {
      ports.draw = [&] {
        // An uneven clock, as a real display would give.
        renderer.Draw(game->scene(), game->main(), {}, 0.37 * ++frame);
      };
    }
    const auto session = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
    game = &session->game();
    std::string summary;
    session->Run([&](const platform::session::RunSummary& run) { summary = run.ToJson().dump(); });
    // The frame count joins the summary so that runs of different length differ even if their
    // summaries agree.
    return summary + " after " + std::to_string(game->frames()) + " frames";
  };
  // Each call builds its own session from the same seed, so it does not matter which of the two is
  // played first.
  EXPECT_EQ(play(true), play(false));
}

// Pictures for the README, from a bot's run: set FLIPSTEP_SCREENSHOT_DIR (e.g. to docs/screenshots)
// to write them.
TEST(SceneRendererPictures, TheTitleAndARunInProgress) {
  const char* pictures = std::getenv("FLIPSTEP_SCREENSHOT_DIR");
  if (!pictures) GTEST_SKIP() << "FLIPSTEP_SCREENSHOT_DIR is not set";
  testing_support::OffscreenRenderer output;
  ASSERT_TRUE(output.Start(kWidth, kHeight)) << output.error();
  desktop::SceneRenderer renderer(output.renderer(), testing_support::kFontFile);
  platform::session::SessionOptions options;
  options.seed = 3;
  options.bot = true;
  options.ads = platform::session::SessionOptions::Ads::Never;
  // Must match the last key in the shots below and the count expected at the end; a shorter run
  // would never reach the second picture.
  options.maxFrames = 1200;
  // Frame 1 comes before the bot's first press ends, so the title is still untouched.
  const std::map<uint64_t, std::string> shots{{1, "title.png"}, {1200, "run.png"}};
  platform::session::GameSession* game = nullptr;
  engine::PlatformPorts ports;
  ports.draw = [&] {
    // Frames without an entry are not drawn at all, so the run is played through at little cost.
    const auto shot = shots.find(game->scene().frameCount());
    if (shot == shots.end()) return;
    renderer.Draw(game->scene(), game->main(), {}, game->scene().time());
    EXPECT_TRUE(testing_support::WritePng(renderer.ReadPixels(), std::filesystem::path(pictures) / shot->second));
  };
  const auto session = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
  game = &session->game();
  session->Run([](const platform::session::RunSummary&) {});
  // If the run ended early, the second picture would simply not be written; this makes that a
  // failure.
  EXPECT_EQ(game->frames(), 1200u) << "the bot is still running for the second picture";
}

}  // namespace
