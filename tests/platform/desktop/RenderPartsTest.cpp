/*
 * Checks the building blocks of the desktop renderer one at a time: the mappings from reference
 * and world coordinates to pixels, sprite name parsing, interface motion, and the text and shape
 * drawing. The mappings, names and motion are compared with worked numbers and need no output. The
 * drawing tests open a small off-screen target, are skipped where there is none, and judge
 * returned rectangles, cached textures or pixels read back after a flush.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "OffscreenRenderer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/RectLayout.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/SpriteName.hpp"
#include "platform/desktop/render/Stamp.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/UiMotion.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "support/SceneTest.hpp"

namespace {

using desktop::render::Letterbox;
using desktop::render::WorldView;

// Controls are hit where RectLayout::ScreenRect puts them and drawn where Letterbox::Map puts
// them. The two must agree, or a press would miss the button the player sees.
TEST(Letterbox, PlacesReferenceRectanglesWhereTheControlsAreHitOnEveryShapeOfOutput) {
  engine::Scene scene;
  auto& layout = scene.CreateObject("Control").AddComponent<engine::RectLayout>();
  layout.x = 290;
  layout.y = 1300;
  layout.width = 500;
  layout.height = 220;
  // The sizes cover the reference shape, its half, a wider output, a taller one and one that does
  // not divide evenly.
  for (auto [width, height] : {std::pair{1080, 1920}, {540, 960}, {1920, 1080}, {800, 2000}, {333, 777}}) {
    const Letterbox box(width, height);
    const engine::Rect expected = layout.ScreenRect(engine::Screen{width, height});
    const engine::Rect mapped = box.Map(engine::Rect{layout.x, layout.y, layout.width, layout.height});
    EXPECT_FLOAT_EQ(mapped.x, expected.x) << width << "x" << height;
    EXPECT_FLOAT_EQ(mapped.y, expected.y) << width << "x" << height;
    EXPECT_FLOAT_EQ(mapped.width, expected.width) << width << "x" << height;
    EXPECT_FLOAT_EQ(mapped.height, expected.height) << width << "x" << height;
    EXPECT_NEAR(box.frame().width / box.frame().height, 1080.0f / 1920.0f, 1e-4f);
  }
}

TEST(WorldView, ShowsTheCameraHalfHeightAboveAndBelowItsCentreAcrossTheFrame) {
  const engine::Rect frame{180, 0, 540, 960};
  // A half height of 8 makes 16 units fill 960 pixels, hence 60 pixels a unit. The camera's
  // position lands in the frame's middle: 180 + 270 = 450 across and 480 down.
  const WorldView view(frame, {10.0f, 2.0f}, 8.0f);
  EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 60.0f);
  const engine::Vector2 centre = view.ToScreen({10.0f, 2.0f});
  EXPECT_FLOAT_EQ(centre.x, 450.0f);
  EXPECT_FLOAT_EQ(centre.y, 480.0f);
  const engine::Vector2 topLeft = view.ToScreen({10.0f - 4.5f, 2.0f + 8.0f});  // 4.5 = 8 * 9 / 16
  EXPECT_FLOAT_EQ(topLeft.x, 180.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 0.0f);
  // One unit above the camera is 60 pixels higher, so the centre is at 420. The height of -1
  // counts as 60 pixels, which puts the top at 390.
  const engine::Rect box = view.ToScreen({10.0f, 3.0f}, {2.0f, -1.0f});  // a flipped size still covers its box
  EXPECT_FLOAT_EQ(box.y, 420.0f - 30.0f);
  EXPECT_FLOAT_EQ(box.height, 60.0f);
}

// What follows the prefix must be digits alone, with at least one of them. A sign, a space or a
// trailing letter gives no index, and neither does a name with another prefix.
TEST(SpriteIndex, ReadsOnlyAPlainNumberAfterThePrefix) {
  const struct {
    std::string_view name;
    std::string_view prefix;
    std::optional<int> index;
  } cases[] = {
      {"rank-3", "rank-", 3},
      {"emoji-cool-6", "emoji-cool-", 6},
      {"character-12", "character-", 12},
      {"rank-", "rank-", std::nullopt},
      {"rank--1", "rank-", std::nullopt},
      {"rank-3a", "rank-", std::nullopt},
      {"rank- 3", "rank-", std::nullopt},
      {"emoji-die-2", "emoji-cool-", std::nullopt},
      {"", "background-", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(desktop::render::SpriteIndex(c.name, c.prefix), c.index) << c.name << " / " << c.prefix;
  }
}

class UiMotionTest : public testing_support::SceneTest {
 protected:
  UiMotionTest() {
    // The scene owns the animator; the fixture keeps only a plain pointer, valid as long as the
    // scene.
    animator = &scene->CreateObject("UI").AddComponent<engine::Animator>();
    // Frames run at 60 a second here, so the half-second slides take 30 frames. The countdown has
    // a layer of its own, while the other states share the default one and replace each other.
    animator->states = {{.name = "FinishGameUI", .length = 0.5f},
                        {.name = "FinishGameReverseUI", .length = 0.5f},
                        {.name = "Trash", .length = 0.3f},
                        {.name = "321", .length = 3.0f, .layer = 3}};
    scene->Awaken();
  }
  engine::Animator* animator;
  // This output has the reference shape, so the frame is the full 960 pixels high, and a panel
  // shifted by 960 is just out of sight.
  Letterbox box{540, 960};
};

TEST_F(UiMotionTest, TheGameOverPanelRisesFromBelowTheFrameAndSinksBackOut) {
  // Built once and asked again after each change: it reads the animator's current state at every
  // call.
  const desktop::render::UiMotion motion(animator, box);
  EXPECT_FLOAT_EQ(motion.GameOver().shift.y, 0.0f) << "nothing played: the panel rests";
  animator->Play("FinishGameUI");
  EXPECT_FLOAT_EQ(motion.GameOver().shift.y, 960.0f);
  // A quarter of a second, half the slide. A steady slide would still be 480 pixels away.
  Frames(15);
  const float halfway = motion.GameOver().shift.y;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 480.0f) << "it eases out: more than half the way after half the time";
  Frames(30);
  EXPECT_FLOAT_EQ(motion.GameOver().shift.y, 0.0f);
  animator->Play("FinishGameReverseUI");
  // Ten frames more than the slide needs, so this looks at the state after its end.
  Frames(40);
  EXPECT_FLOAT_EQ(motion.GameOver().shift.y, 960.0f) << "a finished slide out holds the panel out";
  // A state that is not a slide takes over the layer, and the panel goes back to its resting
  // place.
  animator->Play("Trash");
  EXPECT_FLOAT_EQ(motion.GameOver().shift.y, 0.0f);
}

TEST_F(UiMotionTest, TheCountdownCountsThreeTwoOneByItsTime) {
  const desktop::render::UiMotion motion(animator, box);
  EXPECT_FALSE(motion.Countdown());
  animator->Play("321");
  // The frames add up: 30, 90 and 150 frames are 0.5, 1.5 and 2.5 seconds. Each time is the middle
  // of a digit's second, so the beat is 0.5 for all three.
  for (auto [frames, digit] : {std::pair{30, 3}, {60, 2}, {60, 1}}) {
    Frames(frames);
    const auto count = motion.Countdown();
    ASSERT_TRUE(count);
    EXPECT_EQ(count->digit, digit) << "at " << animator->StateTime(3) << " s";
    EXPECT_NEAR(count->beat, 0.5f, 0.02f);
  }
}

TEST(TextCache, KeepsOneTexturePerStringAndSizeAndForgetsStringsNoLongerDrawn) {
  testing_support::OffscreenRenderer output;
  if (!output.Start(64, 64)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
  desktop::render::TextCache text(output.renderer(), testing_support::kFontFile);
  const auto* first = text.Get("321", 40);
  ASSERT_NE(first, nullptr);
  // Equal textures show that the second request was served from the cache. The next check shows
  // that size is part of the key.
  EXPECT_EQ(text.Get("321", 40)->texture, first->texture);
  EXPECT_NE(text.Get("321", 20)->texture, first->texture);
  EXPECT_EQ(text.Get("", 40), nullptr);

  // A score that changes every frame for a long run.
  for (int score = 0; score < 2000; ++score) {
    text.Get(std::to_string(score), 40);
    text.EndFrame();
  }
  EXPECT_LT(text.size(), 400u);
  EXPECT_NE(text.Get("1999", 40), nullptr);
}

TEST(TextCache, ShrinksTextThatDoesNotFitItsBox) {
  testing_support::OffscreenRenderer output;
  if (!output.Start(200, 100)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
  desktop::render::TextCache text(output.renderer(), testing_support::kFontFile);
  desktop::render::Canvas canvas(output.renderer());
  const engine::Rect box{10, 10, 120, 60};
  // At the asked size of 48 the words are wider than the box. The result must lie between 96 and
  // 120 pixels, so the text shrinks no more than it has to, and its middle must be the box's: 10 +
  // 60 = 70.
  const engine::Rect drawn = text.Draw(canvas, "NO THANKS", box, 48.0f, engine::Color::white);
  EXPECT_LE(drawn.width, box.width);
  EXPECT_GT(drawn.width, box.width * 0.8f);
  EXPECT_NEAR(drawn.x + drawn.width * 0.5f, 70.0f, 1.0f) << "centred";
}

TEST(Canvas, ColumnsOfColourFillTheirRectangleEvenWhenMoreAreDrawnThanItKeepsRowsFor) {
  constexpr int kStrips = 100;
  testing_support::OffscreenRenderer output;
  if (!output.Start(kStrips * 4, 40)) GTEST_SKIP() << output.error();
  desktop::render::Canvas canvas(output.renderer());
  canvas.FillRect({0.0f, 0.0f, kStrips * 4.0f, 40.0f}, desktop::render::Rgb(0x000000));
  // Each strip is four columns: its own shade of red, then green, blue and white.
  const auto red = [](int strip) { return static_cast<float>(strip) / kStrips; };
  // Red differs from strip to strip, so a strip drawn with another one's colours is noticed. Every
  // column is one pixel wide.
  for (int strip = 0; strip < kStrips; ++strip) {
    const engine::Color columns[] = {
        {red(strip), 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    canvas.FillColumns({strip * 4.0f, 10.0f, 4.0f, 20.0f}, columns);
  }
  // The look applies to what is drawn after it. White at half strength over black gives about 128,
  // which the last check expects.
  canvas.SetLook({1.0f, {}, 0.5f});
  const engine::Color white[] = {engine::Color::white};
  canvas.FillColumns({0.0f, 32.0f, 1.0f, 4.0f}, white);
  // Must come before the read: the canvas gathers its drawing, and what is not flushed would be
  // missing from the pixels.
  canvas.Flush();
  engine::Picture picture = engine::BlankPicture(kStrips * 4, 40);
  // The last argument is the bytes in a row: 400 pixels of 4 bytes, which is kStrips * 16.
  ASSERT_EQ(SDL_RenderReadPixels(output.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), kStrips * 16),
            0);
  for (int strip = 0; strip < kStrips; ++strip) {
    const int x = strip * 4;
    EXPECT_NEAR(testing_support::PixelAt(picture, x, 20).r, red(strip) * 255.0f, 1.0f) << strip;
    // The rectangle covers rows 10 to 29. Green is read in the first of them and blue in the last,
    // then the white column just outside both ends.
    EXPECT_EQ(testing_support::PixelAt(picture, x + 1, 10).g, 255) << strip;
    EXPECT_EQ(testing_support::PixelAt(picture, x + 2, 29).b, 255) << strip;
    EXPECT_EQ(testing_support::PixelAt(picture, x + 3, 9).r, 0) << "above the rectangle, " << strip;
    EXPECT_EQ(testing_support::PixelAt(picture, x + 3, 30).r, 0) << "below the rectangle, " << strip;
  }
  EXPECT_NEAR(testing_support::PixelAt(picture, 0, 33).r, 128, 2) << "a faded look blends the columns in";
}

// How much a drawing changed a plain background, and where: the light it added (or took) summed
// over every channel of every pixel, and the middle of that light.
struct Ink {
  double light = 0.0;
  // In pixels from the top left; stays at the origin when nothing was drawn.
  engine::Vector2 middle{};
};

// The target must be a square of `size` pixels filled with `background` before the drawing. The
// read uses EXPECT because ASSERT cannot be used in a function that returns a value.
Ink InkOver(SDL_Renderer* renderer, int size, testing_support::Rgb background) {
  engine::Picture picture = engine::BlankPicture(size, size);
  EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), size * 4), 0);
  Ink ink;
  double x = 0.0, y = 0.0;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const double change = testing_support::ColourDistance(testing_support::PixelAt(picture, column, row), background);
      ink.light += change;
      // Weighs each pixel's centre by its change. Changes of 10 in column 3 and 30 in column 5
      // give (35 + 165) / 40 = 5.0.
      x += change * (column + 0.5);
      y += change * (row + 0.5);
    }
  }
  if (ink.light > 0.0) ink.middle = {static_cast<float>(x / ink.light), static_cast<float>(y / ink.light)};
  return ink;
}

// Draws each shape twice on separate targets, once as geometry by Canvas and once as a copy by
// Stamp, and compares the light and its middle instead of single pixels. The two lambdas of a case
// must keep the same centre, sizes and colours, or the comparison means nothing.
TEST(Stamp, CopiesLookLikeTheShapesTheyStandForInTheirBlend) {
  using desktop::render::Canvas;
  using desktop::render::Faded;
  using desktop::render::Rgb;
  using desktop::render::ShapeCache;
  using desktop::render::Stamp;
  constexpr int kSize = 96;
  // Lies between whole pixels, so that rounding in either way of drawing takes part in the
  // comparison.
  const engine::Vector2 c{47.3f, 48.6f};
  const engine::Color cyan = Rgb(0x7FE8FF);
  const struct {
    const char* name;
    Canvas::Blend blend;
    std::function<void(Canvas&)> shape;
    std::function<void(Canvas&, ShapeCache&)> stamp;
  } cases[] = {
      {"a glow fading out, over what lies below", Canvas::Blend::Normal,
       [&](Canvas& canvas) {
         canvas.FillEllipse(c, {30.0f, 18.0f}, Rgb(0x7FE8FF, 0.6f), Rgb(0x7FE8FF, 0.0f));
       },
       [&](Canvas& canvas, ShapeCache& shapes) {
         Stamp::Glow(canvas, shapes, c, {30.0f, 18.0f}, Rgb(0x7FE8FF, 0.6f), Rgb(0x7FE8FF, 0.0f));
       }},
      {"a wide ring of light brightening to its rim, added", Canvas::Blend::Add,
       [&](Canvas& canvas) {
         canvas.FillEllipse(c, {41.0f, 12.5f}, Faded(cyan, 0.0f), Faded(cyan, 0.5f));
       },
       [&](Canvas& canvas, ShapeCache& shapes) {
         Stamp::Glow(canvas, shapes, c, {41.0f, 12.5f}, Faded(cyan, 0.0f), Faded(cyan, 0.5f));
       }},
      {"a turned star, added", Canvas::Blend::Add,
       [&](Canvas& canvas) { canvas.FillStar(c, 20.0f, 7.0f, 4, 0.7f, Rgb(0xFFD36B, 0.8f)); },
       [&](Canvas& canvas, ShapeCache& shapes) {
         Stamp::Star(canvas, shapes, c, 20.0f, 7.0f, 4, 0.7f, Rgb(0xFFD36B, 0.8f));
       }},
      {"a bubble's outline", Canvas::Blend::Normal,
       [&](Canvas& canvas) { canvas.StrokeArc(c, 25.0f, 2.0f, 0.0f, desktop::render::kTau, Rgb(0xA8E6FF, 0.35f)); },
       [&](Canvas& canvas, ShapeCache& shapes) { Stamp::Ring(canvas, shapes, c, 25.0f, 2.0f, Rgb(0xA8E6FF, 0.35f)); }},
  };
  // Must be the colour filled in below. A difference of 1 in one channel would add 9216 to the
  // light of each 96 by 96 picture.
  const testing_support::Rgb background{0x20, 0x30, 0x60};
  for (const auto& each : cases) {
    testing_support::OffscreenRenderer drawn, copied;
    if (!drawn.Start(kSize, kSize) || !copied.Start(kSize, kSize)) GTEST_SKIP() << drawn.error() << copied.error();
    Canvas shape(drawn.renderer());
    Canvas stamp(copied.renderer());
    // Uses the renderer it will be drawn with, since an SDL texture belongs to the renderer that
    // created it.
    ShapeCache shapes(copied.renderer());
    for (Canvas* canvas : {&shape, &stamp}) {
      // Fills the background before setting the case's blend, so both pictures start from the same
      // plain colour.
      canvas->FillRect({0.0f, 0.0f, kSize, kSize}, Rgb(0x203060));
      canvas->SetBlend(each.blend);
    }
    each.shape(shape);
    each.stamp(stamp, shapes);
    shape.Flush();
    stamp.Flush();
    const Ink want = InkOver(drawn.renderer(), kSize, background);
    const Ink got = InkOver(copied.renderer(), kSize, background);
    // Edges land a pixel either way (SDL cuts a triangle's corners to whole pixels, a copy goes
    // to whole pixels), which a thin line shows most.
    ASSERT_GT(want.light, 0.0) << each.name;
    // A wrong strength or blend shows in the ratio of the light, a misplaced copy in the middle.
    EXPECT_NEAR(got.light / want.light, 1.0, 0.15) << each.name;
    EXPECT_NEAR(got.middle.x, want.middle.x, 1.5f) << each.name;
    EXPECT_NEAR(got.middle.y, want.middle.y, 1.5f) << each.name;
  }
}

}  // namespace
