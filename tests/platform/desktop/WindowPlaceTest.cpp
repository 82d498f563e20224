/*
 * Checks where the desktop window goes: a first place worked out from the usable screen area, a
 * kept place fitted to the displays present now, and the round trip of a place through the
 * settings file. The first two tests are tables of plain rectangles that need no real screen,
 * compared as text so that a failure prints both. The last works on a file of its own in the
 * temporary folder, which it removes before and after.
 */
#include "platform/desktop/WindowPlace.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.hpp"

namespace {

using desktop::ScreenArea;
using desktop::WindowPlace;

std::string Text(const ScreenArea& a) {
  return std::to_string(a.width) + "x" + std::to_string(a.height) + "+" + std::to_string(a.x) + "+" +
         std::to_string(a.y);
}

TEST(WindowPlace, TheFirstWindowIsTheFrameAtMost85PercentOfTheUsableHeightInItsMiddle) {
  struct Case {
    const char* name;
    ScreenArea usable;
    ScreenArea frame;
  };
  // Under the panel 741 x 0.85 gives 629 high, 629 x 540 / 960 gives 353 wide, and y is 27 plus
  // half of the 112 left over, 83. The last screen is bound by its width instead: 300 x 960 / 540
  // = 533.
  const Case cases[] = {
      // 768 x 0.85 = 652 high, 366 wide: the 540 x 960 window would lose 96 pixels top and bottom.
      {"a laptop's 1366 x 768", {0, 0, 1366, 768}, {500, 58, 366, 652}},
      {"under a top panel", {0, 27, 1366, 741}, {506, 83, 353, 629}},
      {"a tall screen keeps the drawn size", {0, 0, 2560, 1440}, {1010, 240, 540, 960}},
      {"a second display to the right", {1920, 0, 1080, 1920}, {2190, 480, 540, 960}},
      {"narrower than the frame", {0, 0, 300, 1000}, {0, 233, 300, 533}},
  };
  for (const Case& c : cases) {
    const WindowPlace place = desktop::FirstWindowPlace(c.usable);
    EXPECT_EQ(Text(place.frame), Text(c.frame)) << c.name;
    EXPECT_FALSE(place.fullscreen) << c.name;
  }
}

TEST(WindowPlace, AKeptPlaceComesBackOnAScreenThatStillExists) {
  struct Case {
    const char* name;
    ScreenArea kept;
    std::vector<ScreenArea> displays;
    ScreenArea placed;
  };
  const std::vector<ScreenArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}};
  // The window at 1700 would end at 2100, so it moves left to 1920 - 400 = 1520 and up to 1080 -
  // 700 = 380.
  const Case cases[] = {
      {"where it was", {100, 50, 400, 700}, two, {100, 50, 400, 700}},
      {"on the second display", {2000, 300, 540, 960}, two, {2000, 300, 540, 960}},
      {"half off the edge is pulled in", {1700, 600, 400, 700}, two, {1520, 380, 400, 700}},
      {"its display is gone: the middle of the first", {2000, 300, 540, 960}, {{0, 0, 1366, 768}}, {413, 0, 540, 768}},
      {"too large for its display", {10, 10, 3000, 3000}, {{0, 0, 1366, 768}}, {0, 0, 1366, 768}},
      {"no display known: as kept", {5, 6, 7, 8}, {}, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    WindowPlace kept;
    kept.frame = c.kept;
    kept.fullscreen = true;
    const WindowPlace placed = desktop::PlaceOnDisplays(kept, c.displays);
    EXPECT_EQ(Text(placed.frame), Text(c.placed)) << c.name;
    EXPECT_TRUE(placed.fullscreen) << c.name;
  }
}

TEST(WindowPlace, IsKeptInTheSettingsBesideTheOthers) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) /
      (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-settings.json");
  // A file left by a run that broke off would already hold a place and fail the first check.
  std::filesystem::remove(file);
  {
    engine::SettingsStore settings(file);
    settings.SetInt("HighScore", 12);
    EXPECT_FALSE(desktop::KeptWindowPlace(settings)) << "nothing kept yet";
    WindowPlace place;
    // A negative x is a valid place and has to survive the file.
    place.frame = {-40, 30, 366, 652};
    place.fullscreen = true;
    desktop::KeepWindowPlace(settings, place);
  }
  const engine::SettingsStore settings(file);
  const auto kept = desktop::KeptWindowPlace(settings);
  ASSERT_TRUE(kept);
  EXPECT_EQ(Text(kept->frame), Text({-40, 30, 366, 652}));
  EXPECT_TRUE(kept->fullscreen);
  EXPECT_EQ(settings.GetInt("HighScore"), 12);

  engine::SettingsStore broken(file);
  broken.SetInt("WindowWidth", 0);
  EXPECT_FALSE(desktop::KeptWindowPlace(broken)) << "a window of no size is not a place";
  std::filesystem::remove(file);
}

}  // namespace
