/*
 * Checks where a RectLayout lands on a real screen and which control a point on that screen hits.
 * Rectangles are given in pixels of a 1080 by 1920 reference, which is scaled by the smaller of
 * the two side ratios and centred, so the rest of the screen becomes bars. The first tests call
 * ScreenRect directly with made-up screens. The UiHitTest tests build controls in a scene and ask
 * for the topmost one, so they depend on the same conversion as well as on stacking order,
 * visibility and the interactable flag.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/object/Scene.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiHitTest.hpp"
#include "support/SceneTest.hpp"

namespace engine {

// GoogleTest prints a Rect through this operator when a comparison fails. It has to sit in the
// namespace of Rect, because it is found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

}  // namespace engine

using engine::Button;
using engine::Rect;
using engine::RectLayout;
using engine::Screen;
using engine::Toggle;
using engine::UiHitTest;
using engine::Vector2;

namespace {

Screen Sized(int width, int height) {
  Screen screen;
  screen.width = width;
  screen.height = height;
  return screen;
}

TEST(RectLayoutTest, ReferenceScreenIsFittedWholeAndCentred) {
  struct Case {
    const char* name;
    Screen screen;
    Rect expected;
  };
  // The landscape row shows the whole calculation: the scale is min(1920/1080, 1080/1920) =
  // 0.5625, the fitted width is 607.5, and each side bar is (1920 - 607.5) / 2 = 656.25. So x =
  // 656.25 + 100 * 0.5625 = 712.5, and y = 200 * 0.5625 = 112.5 with no bar above. These values
  // are exact in binary, which is why EXPECT_EQ can be used.
  const Case cases[] = {
      {"the reference itself", Sized(1080, 1920), {100, 200, 300, 400}},
      {"twice the reference", Sized(2160, 3840), {200, 400, 600, 800}},
      {"wider: bars at the sides", Sized(1440, 1920), {280, 200, 300, 400}},
      {"narrower: bars above and below", Sized(1080, 2400), {100, 440, 300, 400}},
      {"landscape: scaled down to the height", Sized(1920, 1080), {712.5f, 112.5f, 168.75f, 225}},
  };
  RectLayout layout;
  layout.x = 100;
  layout.y = 200;
  layout.width = 300;
  layout.height = 400;
  for (const Case& c : cases) EXPECT_EQ(layout.ScreenRect(c.screen), c.expected) << c.name;
}

// The expected values are rounded to four decimals, so an exact comparison would fail; a
// thousandth of a pixel is allowed.
void ExpectNear(const Rect& actual, const Rect& expected, const char* name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << name;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << name;
}

// A gear of 130 reference pixels: up to 9:16 it is already bigger than a finger (44/390 of the
// shorter side); wider screens fit the reference to their height and the gear grows.
TEST(RectLayoutTest, AFingersBoxGrowsAboutItsMiddleOnlyWhereTheScreenIsShort) {
  struct Case {
    const char* name;
    Screen screen;
    bool fingerSized;
    Rect expected;
  };
  // On the phone on its side the scale is 1170/1920 = 0.609375, which makes the gear 79.21875
  // pixels wide. A finger needs 1170 * 44/390 = 132, so the box grows by 52.78125, half of it on
  // each side: x goes from 1485.375 to 1458.9844. The upright phone keeps its 46.9444, since a
  // finger there needs only 44.
  const Case cases[] = {
      {"the reference", Sized(1080, 1920), true, {900, 200, 130, 130}},
      {"a phone upright", Sized(390, 844), true, {325, 147.5556f, 46.9444f, 46.9444f}},
      {"a phone on its side", Sized(2532, 1170), true, {1458.9844f, 95.4844f, 132, 132}},
      {"on its side, no finger's box", Sized(2532, 1170), false, {1485.375f, 121.875f, 79.21875f, 79.21875f}},
      {"a tablet, fitted to its height", Sized(1536, 2048), true, {1134.6871f, 196.0205f, 173.2923f, 173.2923f}},
  };
  for (const Case& c : cases) {
    RectLayout gear;
    gear.x = 900;
    gear.y = 200;
    gear.width = gear.height = 130;
    gear.fingerSized = c.fingerSized;
    ExpectNear(gear.ScreenRect(c.screen), c.expected, c.name);
  }
}

TEST(RectLayoutTest, TheWidePlaceIsTakenOnScreensWiderThan9By16Only) {
  RectLayout layout;
  layout.x = 100;
  layout.y = 200;
  layout.width = 300;
  layout.height = 400;
  // The wide rectangle replaces all four values, and it is fitted and centred like the normal one.
  // At 1082 by 1920 the scale stays 1 and the bar is one pixel, so x = 1 + 50 = 51.
  layout.wide = Rect{50, 60, 70, 80};
  EXPECT_EQ(layout.ScreenRect(Sized(1080, 1920)), (Rect{100, 200, 300, 400})) << "9:16 itself";
  EXPECT_EQ(layout.ScreenRect(Sized(1080, 2340)), (Rect{100, 410, 300, 400})) << "narrower";
  EXPECT_EQ(layout.ScreenRect(Sized(1082, 1920)), (Rect{51, 60, 70, 80})) << "a pixel wider";
  EXPECT_EQ(layout.ScreenRect(Sized(2160, 1920)), (Rect{590, 60, 70, 80})) << "square";
}

class UiHitTestTest : public testing_support::SceneTest {
 protected:
  // Creation order matters to callers: a control made later lies above an earlier one where they
  // overlap. The parent places the object in the hierarchy, so hiding the parent hides the control
  // too.
  template <class Control>
  Control& MakeControl(const char* name, Rect rect, engine::Transform* parent = nullptr) {
    auto& object = scene->CreateObject(name, parent);
    auto& layout = object.AddComponent<RectLayout>();
    layout.x = rect.x;
    layout.y = rect.y;
    layout.width = rect.width;
    layout.height = rect.height;
    return object.AddComponent<Control>();
  }
};

TEST_F(UiHitTestTest, TopmostInteractableControlUnderThePointTakesIt) {
  auto& panel = MakeControl<Button>("Panel", {0, 0, 1080, 1000});
  auto& play = MakeControl<Button>("Play", {100, 100, 200, 200}, &panel.transform());
  // Covers 150 to 350 both ways and so overlaps Play at (160, 160). It is made after Play and
  // would win there if it were interactable.
  auto& locked = MakeControl<Toggle>("Locked", {150, 150, 200, 200});
  locked.interactable = false;
  auto& sound = MakeControl<Toggle>("Sound", {800, 100, 100, 100});

  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {160, 160}), &play) << "the locked toggle on top lets it through";
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {120, 120}), &play);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {50, 50}), &panel);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {850, 150}), &sound);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {300, 150}), &panel) << "right and bottom edges are outside";
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {500, 1500}), nullptr);

  play.gameObject().SetActive(false);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {120, 120}), &panel);
  // Sound is not a child of the panel, so it still answers after the panel is hidden.
  panel.gameObject().SetActive(false);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {850, 150}), &sound);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {50, 50}), nullptr);
}

TEST_F(UiHitTestTest, AnyControlCoversCountsLockedControlsButNotHiddenOnes) {
  auto& locked = MakeControl<Button>("Locked", {0, 0, 1080, 200});
  locked.interactable = false;
  auto& hidden = MakeControl<Button>("Hidden", {0, 1000, 1080, 200});
  hidden.gameObject().SetActive(false);
  auto& bare = scene->CreateObject("Bare").AddComponent<RectLayout>();  // a rectangle without a control
  bare.width = RectLayout::kReferenceWidth;
  bare.height = RectLayout::kReferenceHeight;

  EXPECT_TRUE(UiHitTest::AnyControlCovers(*scene, {500, 100}));
  EXPECT_FALSE(UiHitTest::AnyControlCovers(*scene, {500, 1100}));
  EXPECT_FALSE(UiHitTest::AnyControlCovers(*scene, {500, 500}));
}

TEST_F(UiHitTestTest, PointsAreMeasuredOnTheLetterboxedScreen) {
  scene->screen() = Sized(1440, 1920);  // 180 px bars at the sides
  auto& wide = MakeControl<Button>("Wide", {0, 0, 1080, 200});

  // The scale is 1 here, so the button spans x from 180 to 1260. The points at 200 and 1250 lie
  // just inside that span, 100 and 1270 outside it.
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {100, 100}), nullptr) << "in the bar";
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {200, 100}), &wide);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {1250, 100}), &wide);
  EXPECT_EQ(UiHitTest::TopmostControl(*scene, {1270, 100}), nullptr);
}

}  // namespace
