/*
 * Draws the options panel and a running game off screen at two sizes, then judges the pictures by
 * the share of pixels of a given colour inside chosen rectangles. The fixture gives the renderer's
 * output and the scene's layout the same size, so a control's layout rectangle can be used
 * directly as a region of the picture. Settings go in through the scene's store, the panel or the
 * run is reached by pressing buttons, and Render then takes the picture to measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawnScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/ui/RectLayout.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "game/ui/UIOptions.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/TextFit.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "support/InEnglish.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using testing_support::Rgb;
using testing_support::ShareOf;
namespace key = game::option_key;

// These four tests sort pixels by loose channel limits, so blended edge pixels may match none of
// them. Gold and yellow overlap: (230, 180, 100) counts as both. White needs blue above 215, so it
// can't be mistaken for either.
bool GoldIsh(Rgb p) { return p.r > 200 && p.g > 120 && p.b < 120; }
bool WhiteIsh(Rgb p) { return p.r > 215 && p.g > 210 && p.b > 215; }
bool BlackIsh(Rgb p) { return p.r + p.g + p.b < 60; }
bool YellowIsh(Rgb p) { return p.r > 190 && p.g > 160 && p.b < 140; }

// A full-height strip between two fractions of the width: for a rectangle at x 100 and 200 wide,
// 0.05 to 0.2 gives x 110 and width 30.
engine::Rect Part(const engine::Rect& rect, float from, float to) {
  return {rect.x + rect.width * from, rect.y, rect.width * (to - from), rect.height};
}

struct Size {
  int width;
  int height;
};

// The settings drawn by the game's renderer, on a phone's shape and on the desktop window's.
class OptionsRenderTest : public testing_support::MainSceneTest, public ::testing::WithParamInterface<Size> {
 protected:
  // The output must start first, as the renderer is built on its SDL renderer. When it can't
  // start, the skip keeps the test bodies from running, so they may use `renderer` without a
  // check.
  void SetUp() override {
    if (!output.Start(GetParam().width, GetParam().height))
      GTEST_SKIP() << "no off-screen renderer: " << output.error();
    renderer = std::make_unique<desktop::SceneRenderer>(output.renderer(), testing_support::kFontFile);
    screen = {GetParam().width, GetParam().height};
    scene->screen() = screen;
  }

  // The size goes into the file name so that the two runs of each test don't write over each
  // other's pictures.
  engine::Picture Render(const std::string& name) {
    const std::string png = name + "-" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
    return testing_support::DrawScene(*renderer, *scene, main, overlay, png);
  }

  engine::Rect RectOf(const engine::Component& control) const {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(screen);
  }

  // Declared before `renderer`, which draws through it: members are destroyed in reverse order, so
  // the renderer goes first.
  testing_support::OffscreenRenderer output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  desktop::Overlay overlay;
  engine::Screen screen;
};

TEST_P(OptionsRenderTest, ThePanelShowsTheKeptValuesWhenOpened) {
  scene->settings().SetInt(key::kMusicVolume, 30);
  scene->settings().SetInt(key::kReducedMotion, 1);
  scene->settings().SetInt(key::kVibration, 0);
  // The values are stored before the panel opens, as the test is about what it shows on opening.
  Frames(2);
  Press(*main.optionsButton);
  const engine::Picture panel = Render("settings");
  const game::UIOptions& options = *main.uiOptions;

  // Music at 30 %: gold up to a third of its level, dark beyond; effects at 100 %: gold across.
  const engine::Rect music = RectOf(*options.musicVolumeLevel);
  EXPECT_GT(ShareOf(panel, Part(music, 0.05f, 0.2f), GoldIsh), 0.6);
  EXPECT_LT(ShareOf(panel, Part(music, 0.5f, 0.95f), GoldIsh), 0.05);
  const engine::Rect effects = RectOf(*options.effectsVolumeLevel);
  EXPECT_GT(ShareOf(panel, Part(effects, 0.5f, 0.95f), GoldIsh), 0.4);

  // A switch that is on has its white knob at the right, one that is off at the left.
  const auto knobAtRight = [&](const engine::Toggle& toggle) {
    // The two strips mirror each other and are equally wide, 0.28 of the switch, so whichever
    // holds more white tells the knob's side without a fixed threshold for either picture size.
    const engine::Rect rect = RectOf(toggle);
    return ShareOf(panel, Part(rect, 0.62f, 0.9f), WhiteIsh) > ShareOf(panel, Part(rect, 0.1f, 0.38f), WhiteIsh);
  };
  EXPECT_TRUE(knobAtRight(*options.reducedMotionToggle));
  EXPECT_FALSE(knobAtRight(*options.highContrastToggle));
  EXPECT_FALSE(knobAtRight(*options.vibrationToggle));
}

TEST_P(OptionsRenderTest, ThePanelsWordsFitTheRoomTheirBoxesLeaveThemAtFullSize) {
  desktop::render::TextCache text(output.renderer(), testing_support::kFontFile);
  const engine::Transform& panel = main.uiOptions->panel->transform();
  int measured = 0;
  for (int i = 0; i < panel.childCount(); ++i) {
    const auto* word = panel.GetChild(i).gameObject().GetComponent<engine::Text>();
    // Only the panel's direct children are looked at, and those without text or with an empty one
    // don't count towards the total below.
    if (!word || word->text.empty()) continue;
    ++measured;
    const engine::Rect box = RectOf(*word);
    const bool control = word->gameObject().GetComponent<engine::Selectable>() != nullptr;
    // At most half its box's height for a label, two fifths for a control's caption: it fits the
    // room its box leaves it without being made smaller.
    const float size = box.height * (control ? 0.42f : 0.5f);
    const std::string english = testing_support::InEnglish(*word);
    EXPECT_LE(text.Measure(english, size), desktop::render::TextRoom(box).width) << english;
  }
  // The exact count keeps the test from passing on an empty loop; a word added to or taken from
  // the panel has to change it.
  EXPECT_EQ(measured, 13) << "names, percents, the saves row, the language, the back and keys controls";
}

TEST_P(OptionsRenderTest, HighContrastFramesAndStripesTheSelectedFaceInBlackAndWhite) {
  Frames(2);
  Press(*main.playButton);
  ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  Press(*main.tutorialStartButton);
  Frames(30);

  // The selected face is known by its enabled lightning effect on an active object. The search
  // doesn't stop at a match, so if several faces qualified the last would be measured.
  const engine::GameObject* selected = nullptr;
  for (const auto& map : main.createMap->maps) {
    for (int i = 0; i < map->childCount(); ++i) {
      const engine::GameObject& face = game::PartOf(map->GetChild(i), game::SquarePart::Face);
      for (const auto& component : face.components()) {
        const auto* effect = dynamic_cast<const engine::SpriteEffect*>(component.get());
        if (face.activeInHierarchy() && effect && effect->effect == game::CreateMap::kLightning && effect->enabled()) {
          selected = &face;
        }
      }
    }
  }
  ASSERT_NE(selected, nullptr) << "the figure's square is selected";
  const engine::Camera& camera = *scene->mainCamera();
  const desktop::render::Letterbox box(screen.width, screen.height);
  const desktop::render::WorldView view(box.output(), camera.transform().position().XY(), camera.orthographicSize);
  const engine::Rect face = view.ToScreen(selected->transform().position().XY(), {2.2f, 0.3f});
  const float unit = view.pixelsPerUnit();
  // Just outside the face's long edge on the pillar's side (the figure stands on the other), where
  // the frame goes.
  const bool faceUp = selected->transform().position().y >= selected->transform().parent()->position().y;
  // World y grows upwards and picture y downwards, so a face above its parent has the pillar's
  // side at y + height. The strip is 0.16 world units thick and covers the middle 60 % of the
  // length, which leaves the corners out.
  const engine::Rect edge{face.x + face.width * 0.2f, faceUp ? face.y + face.height : face.y - 0.16f * unit,
                          face.width * 0.6f, 0.16f * unit};

  // No frames are run between the two pictures, so the face stays where `face` and `edge` were
  // worked out. The plain picture is the control: it shows that the black found in the second one
  // comes with the setting.
  const engine::Picture plain = Render("selection-plain");
  scene->settings().SetInt(key::kHighContrast, 1);
  const engine::Picture contrast = Render("selection-high-contrast");

  EXPECT_LT(ShareOf(plain, edge, BlackIsh), 0.05);
  EXPECT_GT(ShareOf(contrast, edge, BlackIsh), 0.25);
  EXPECT_GT(ShareOf(contrast, edge, WhiteIsh), 0.1);
  // Dark stripes across the face, and its yellow still between them.
  EXPECT_LT(ShareOf(plain, face, BlackIsh), 0.02);
  EXPECT_GT(ShareOf(contrast, face, BlackIsh), 0.1);
  // Black and yellow are both given a lower limit, so neither a face painted over entirely nor one
  // left without stripes would pass.
  EXPECT_GT(ShareOf(contrast, face, YellowIsh), 0.2);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, OptionsRenderTest, ::testing::Values(Size{390, 844}, Size{540, 960}),
                         [](const ::testing::TestParamInfo<Size>& param) {
                           // Gives names such as 390x844; GoogleTest takes only letters, digits
                           // and underscores here, so the sizes are joined by an x.
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
