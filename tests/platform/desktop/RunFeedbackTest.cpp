#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DrawnScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "game/ui/UIController.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TrackArt.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "platform/headless/HeadlessSession.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using testing_support::Rgb;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool White(Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool Gold(Rgb p) { return p.r > 220 && p.g > 160 && p.g < 240 && p.b < 160; }
bool YellowIsh(Rgb p) { return p.r > 190 && p.g > 160 && p.b < 140; }
int Brightness(Rgb p) { return p.r + p.g + p.b; }

long Count(const engine::Picture& picture, const engine::Rect& rect, const std::function<bool(Rgb)>& test) {
  long n = 0;
  testing_support::ForEachPixel(picture, rect, [&](Rgb p) { n += test(p) ? 1 : 0; });
  return n;
}

engine::Rect Around(engine::Vector2 centre, float halfWidth, float halfHeight) {
  return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

desktop::render::WorldView ViewOf(const engine::Scene& scene) {
  const engine::Camera& camera = *scene.mainCamera();
  const desktop::render::Letterbox box(kWidth, kHeight);
  return {box.output(), camera.transform().position().XY(), camera.orthographicSize};
}

const engine::GameObject& Body(const content::MainScene& main) {
  return main.player->transform().GetChild(0).GetChild(0).gameObject();
}

// A bot's run (seed 3, no advertisement) drawn at 540 x 960 on every frame, as a display would,
// with a look at chosen frames: `look(picture)` is called for each frame `watch` asks for.
class BotRunPictures {
 public:
  BotRunPictures() {
    if (!output_.Start(kWidth, kHeight)) return;
    renderer_ = std::make_unique<desktop::SceneRenderer>(output_.renderer(), testing_support::kFontFile);
    platform::session::SessionOptions options;
    options.seed = 3;
    options.bot = true;
    options.ads = platform::session::SessionOptions::Ads::Never;
    options.maxFrames = 1000;
    engine::PlatformPorts ports;
    ports.draw = [this] {
      if (draw_) draw_();
    };
    session_ = platform::headless::HeadlessSession::Create(options, nullptr, false, {}, ports);
  }
  bool started() const { return session_ != nullptr; }
  const std::string& error() const { return output_.error(); }
  platform::session::GameSession& game() { return session_->game(); }

  // `watch` runs before each frame is drawn and says whether to read the frame back.
  void Run(const std::function<bool()>& watch, const std::function<void(const engine::Picture&)>& look) {
    draw_ = [&] {
      const bool wanted = watch();
      renderer_->Draw(game().scene(), game().main(), {}, game().scene().time());
      if (wanted) look(renderer_->ReadPixels());
    };
    session_->Run([](const platform::session::RunSummary&) {});
    draw_ = nullptr;
  }

 private:
  testing_support::OffscreenRenderer output_;
  std::unique_ptr<desktop::SceneRenderer> renderer_;
  std::function<void()> draw_;  // what the run's frames are drawn with while Run plays them
  std::unique_ptr<platform::headless::HeadlessSession> session_;
};

class RunFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!run.started()) GTEST_SKIP() << "no off-screen SDL renderer: " << run.error();
  }
  engine::Rect ScoreRect() {
    const auto& label = *game().main().uiController->scoreText;
    return label.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(engine::Screen{kWidth, kHeight});
  }
  platform::session::GameSession& game() { return run.game(); }
  uint64_t frame() { return game().scene().frameCount(); }

  BotRunPictures run;
};

TEST_F(RunFeedbackTest, EachNewColumnSwellsTheScoreWithAFloatingPlusOneAndALevelUpFlaresItGold) {
  // By the score and the frames since it was reached; the frame before 5 is the last of 4.
  const std::map<int, std::vector<uint64_t>> kLooks{{5, {0, 3, 40}}, {15, {3, 26}}};
  std::map<std::pair<int, uint64_t>, engine::Picture> pictures;
  std::optional<engine::Picture> beforeFive;
  int last = 0;
  uint64_t reached = 0;
  bool wanted = false;
  run.Run(
      [&] {
        const int score = game().main().gameManager->score;
        if (score != last) reached = frame();
        last = score;
        const auto looks = kLooks.find(score);
        wanted = score == 4 || (looks != kLooks.end() && std::find(looks->second.begin(), looks->second.end(),
                                                                   frame() - reached) != looks->second.end());
        return wanted;
      },
      [&](const engine::Picture& picture) {
        if (last == 4) {
          beforeFive = picture;
        } else {
          pictures[{last, frame() - reached}] = picture;
        }
      });
  ASSERT_EQ(pictures.size(), 5u) << "the bot reaches 15 within the run";
  ASSERT_TRUE(beforeFive);
  const engine::Rect score = ScoreRect();
  const engine::Vector2 middle{score.x + score.width * 0.5f, score.y + score.height * 0.5f};
  // Right of the number and above its middle, where the "+1" floats up.
  const engine::Rect plus{middle.x, middle.y - score.height, score.width, score.height};

  const long atRest = Count(*beforeFive, score, White);
  ASSERT_GT(atRest, 100) << "the score is drawn";
  EXPECT_GT(Count(pictures.at({5, 3}), score, White), atRest * 13 / 10) << "the number swells";
  EXPECT_LT(Count(pictures.at({5, 40}), score, White), atRest * 11 / 10) << "and eases back";
  EXPECT_EQ(Count(*beforeFive, plus, Gold), 0);
  EXPECT_GT(Count(pictures.at({5, 0}), plus, Gold), 30) << "+1 on the column's own frame";
  EXPECT_EQ(Count(pictures.at({5, 40}), plus, Gold), 0) << "and gone later";

  const engine::Picture& flare = pictures.at({15, 3});
  const engine::Picture& after = pictures.at({15, 26});
  EXPECT_GT(Count(flare, score, Gold), Count(flare, score, White)) << "gold at the level-up";
  EXPECT_GT(Count(after, score, White), Count(after, score, Gold)) << "white again after";
  const auto inked = [&](const engine::Picture& p) {
    return Count(p, score, [](Rgb c) { return White(c) || Gold(c); });
  };
  // Each against its own rest, as 15 has two digits to 5's one.
  EXPECT_GT(inked(flare) * atRest, inked(after) * Count(pictures.at({5, 3}), score, White))
      << "a level-up swells the number further than a plain column does";
}

// The figure jumps in an instant; the streak shows the way it went while it lands, and the square
// it lands on is drawn selected on that very frame.
TEST_F(RunFeedbackTest, AJumpLeavesAStreakWhileItLandsAndTheLandingSquareIsLitAtOnce) {
  std::optional<uint64_t> jumpAt;
  float lastY = 0.0f;
  std::map<uint64_t, engine::Picture> pictures;
  std::map<uint64_t, engine::Rect> strips;    // between the lanes, under the figure's path
  std::map<uint64_t, engine::Rect> landings;  // the face landed on
  run.Run(
      [&] {
        const engine::Vector2 feet = game().main().player->transform().position().XY();
        if (!jumpAt && game().main().gameManager->isPlay && lastY != 0.0f && (feet.y > 0.0f) != (lastY > 0.0f)) {
          jumpAt = frame();
          // The lane it left, mirrored: the middle half of the way between the two faces.
          const desktop::render::WorldView view = ViewOf(game().scene());
          const engine::Vector2 a = view.ToScreen(feet);
          const engine::Vector2 b = view.ToScreen({feet.x, lastY});
          strips[0] = {a.x - 6.0f, std::min(a.y, b.y) + std::fabs(a.y - b.y) * 0.3f, 12.0f,
                       std::fabs(a.y - b.y) * 0.4f};
          for (const auto& map : game().main().createMap->maps) {
            for (int i = 0; i < map->childCount(); ++i) {
              const engine::GameObject& square = map->GetChild(i).gameObject();
              const engine::GameObject& face = game::PartOf(square.transform(), game::SquarePart::Face);
              const engine::Vector2 at = face.transform().position().XY();
              if (square.activeInHierarchy() && std::fabs(at.x - feet.x) < 1.1f && std::fabs(at.y - feet.y) < 0.5f) {
                landings[0] = view.ToScreen(at, {1.6f, 0.2f});
              }
            }
          }
        }
        lastY = feet.y;
        return jumpAt && (frame() - *jumpAt == 0 || frame() - *jumpAt == 3 || frame() - *jumpAt == 30);
      },
      [&](const engine::Picture& picture) { pictures[frame() - *jumpAt] = picture; });
  ASSERT_TRUE(jumpAt) << "the bot jumps";
  ASSERT_EQ(pictures.size(), 3u);
  const auto brightness = [&](uint64_t since) {
    return Brightness(testing_support::MeanColour(pictures.at(since), strips.at(0)));
  };
  EXPECT_GT(brightness(3), brightness(30) + 150) << "a streak mid-jump, gone once landed";
  ASSERT_TRUE(landings.count(0)) << "the square landed on";
  EXPECT_GT(testing_support::ShareOf(pictures.at(0), landings.at(0), YellowIsh), 0.6) << "lit on the jump's frame";
}

// The game moves the selection a frame or two after the figure has run onto the next square; the
// drawing lights that square as soon as the figure stands over it.
TEST_F(RunFeedbackTest, TheSquareUnderTheFigureIsDrawnSelectedAsSoonAsItStandsOverIt) {
  int checked = 0;
  std::optional<engine::Rect> face;
  run.Run(
      [&] {
        face.reset();
        const content::MainScene& main = game().main();
        if (!main.gameManager->isPlay || main.playerController->isDead || frame() > 700) return false;
        const engine::Vector2 feet = main.player->transform().position().XY();
        const engine::Transform& lane = *main.createMap->maps[feet.y < 0.0f ? 0 : 1];
        const engine::GameObject* selected = nullptr;
        const engine::GameObject* under = nullptr;
        for (int i = 0; i < lane.childCount(); ++i) {
          const engine::GameObject& square = lane.GetChild(i).gameObject();
          if (!square.activeInHierarchy()) continue;
          const auto* sprite =
              game::PartOf(square.transform(), game::SquarePart::Face).GetComponent<engine::SpriteRenderer>();
          if (sprite->color == game::CreateMap::kSelectedColor) selected = &square;
          if (std::fabs(square.transform().position().x - feet.x) < 1.1f) under = &square;
        }
        if (!selected || !under || selected == under ||
            std::fabs(selected->transform().position().y - under->transform().position().y) > 0.1f) {
          return false;
        }
        const engine::GameObject& part = game::PartOf(under->transform(), game::SquarePart::Face);
        face = ViewOf(game().scene()).ToScreen(part.transform().position().XY(), {1.6f, 0.2f});
        return true;
      },
      [&](const engine::Picture& picture) {
        ++checked;
        EXPECT_GT(testing_support::ShareOf(picture, *face, YellowIsh), 0.6) << "frame " << frame();
      });
  EXPECT_GT(checked, 5) << "the run crosses squares the game has not selected yet";
}

// The main scene played by pointer: the figure runs until it dies alone at the first step in the
// track. With an advertisement ready the second chance's offer comes up at the death.
class DeathFeedbackTest : public testing_support::MainSceneTest {
 protected:
  explicit DeathFeedbackTest(engine::LocalRewardedAds::Settings adSettings = {.loadSeconds = 0.0f, .showSeconds = 2.0f})
      : MainSceneTest(adSettings) {}

  void SetUp() override {
    if (!output.Start(kWidth, kHeight)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
    renderer = std::make_unique<desktop::SceneRenderer>(output.renderer(), testing_support::kFontFile);
    Frames(2);
    Press(*main.playButton);
    ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
    Press(*main.tutorialStartButton);
    ASSERT_TRUE(RunUntil([&] { return main.playerController->isDead; }, 60 * 20)) << "the figure dies alone";
  }

  engine::Picture Render(const std::string& pngName = {}) {
    return testing_support::DrawScene(*renderer, *scene, main, overlay, pngName);
  }
  engine::Vector2 BodyOnScreen() const { return ViewOf(*scene).ToScreen(Body(main).transform().position().XY()); }
  void SetReducedMotion(bool on) { scene->settings().SetInt(game::option_key::kReducedMotion, on ? 1 : 0); }

  // Where the figure's drawing begins on the left, on the line through its body's middle: the first
  // sharp change of colour coming in from beside it. Glows and flashes change colours smoothly.
  float DrawnLeftEdge() {
    const engine::Picture picture = Render();
    const engine::Vector2 body = BodyOnScreen();
    const int y = static_cast<int>(body.y);
    for (int x = static_cast<int>(body.x - 0.5f * ViewOf(*scene).pixelsPerUnit()); x < static_cast<int>(body.x); ++x) {
      if (testing_support::ColourDistance(testing_support::PixelAt(picture, x, y),
                                          testing_support::PixelAt(picture, x - 1, y)) > 50) {
        return static_cast<float>(x);
      }
    }
    return body.x;
  }

  testing_support::OffscreenRenderer output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  desktop::Overlay overlay;
};

TEST_F(DeathFeedbackTest, TheDeathFlashesAtTheFigureAndTheFigureStaysInSightUnderTheOffer) {
  const engine::Rect figure = Around(BodyOnScreen(), 22.0f, 22.0f);
  const engine::Picture death = Render("death-flash.png");
  Frames(40);
  const engine::Picture later = Render("death-offer.png");
  EXPECT_GT(Brightness(testing_support::MeanColour(death, figure)),
            Brightness(testing_support::MeanColour(later, figure)) + 200)
      << "a white flash on the death's frame";

  main.player->SetActive(false);
  const engine::Picture hidden = Render();
  main.player->SetActive(true);
  EXPECT_GT(testing_support::ColourDistance(testing_support::MeanColour(later, figure),
                                            testing_support::MeanColour(hidden, figure)),
            60)
      << "the figure shows over the offer's card";
}

// No advertisement is ready, so nothing comes over the figure as it dies.
class DeathWithoutOfferTest : public DeathFeedbackTest {
 protected:
  DeathWithoutOfferTest() : DeathFeedbackTest({.mode = engine::LocalRewardedAds::Mode::NeverReady}) {}
};

// Where the drawing is, against where the figure is, over the death's first frames, once the
// burst's sparks have flown clear of the body: the figure shrinks slowly as it dies, a shake is the
// quick back and forth on top, which the frame-to-frame turns show.
TEST_F(DeathWithoutOfferTest, TheDeathShakesTheFigureButNotUnderReducedMotion) {
  struct Track {
    std::vector<float> offsets;
    // The largest change of direction from one frame to the next, in pixels.
    float Jitter() const {
      float most = 0.0f;
      for (size_t i = 2; i < offsets.size(); ++i) {
        most = std::max(most, std::fabs(offsets[i] - 2.0f * offsets[i - 1] + offsets[i - 2]));
      }
      return most;
    }
  } shaken, still;
  Frames(8);
  for (int i = 0; i < 12; ++i) {
    const float body = BodyOnScreen().x;
    SetReducedMotion(false);
    shaken.offsets.push_back(DrawnLeftEdge() - body);
    SetReducedMotion(true);
    still.offsets.push_back(DrawnLeftEdge() - body);
    Frames(1);
  }
  // Edges fall on whole pixels, which alone can turn the line by up to two.
  EXPECT_GT(shaken.Jitter(), 5.0f) << "the figure's drawing shakes";
  EXPECT_LT(still.Jitter(), 2.5f) << "reduced motion draws it where it is";
}

// The selected face's lightning jumps to a new shape a dozen times a second; calm, for reduced
// motion, it keeps each shape half a second.
TEST(SelectedFaceLightning, FlickersNoFasterThanTwiceASecondWhenCalm) {
  testing_support::OffscreenRenderer output;
  if (!output.Start(200, 60)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
  desktop::render::Canvas canvas(output.renderer());
  desktop::render::ShapeCache shapes(output.renderer());
  const auto draw = [&](double time, bool calm) {
    canvas.FillRect({0.0f, 0.0f, 200.0f, 60.0f}, desktop::render::Rgb(0x101830));
    desktop::render::TrackArt::Face(canvas, shapes, {20.0f, 20.0f, 160.0f, 20.0f}, true, 70.0f,
                                    game::CreateMap::kSelectedColor, false, true, 3.0f, time, calm);
    canvas.Flush();
    engine::Picture picture = engine::BlankPicture(200, 60);
    SDL_RenderReadPixels(output.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), 200 * 4);
    return picture.rgba;
  };
  // Three draws a twelfth of a second apart, within one half second.
  const double times[] = {10.05, 10.05 + 1.0 / 12.0, 10.05 + 2.0 / 12.0};
  EXPECT_NE(draw(times[0], false), draw(times[1], false)) << "the bolt jumps";
  EXPECT_NE(draw(times[1], false), draw(times[2], false));
  EXPECT_EQ(draw(times[0], true), draw(times[1], true)) << "the calm bolt holds its shape";
  EXPECT_EQ(draw(times[1], true), draw(times[2], true));
  EXPECT_NE(draw(times[0], true), draw(times[0] + 0.5, true)) << "and takes a new one half a second on";
}

}  // namespace
