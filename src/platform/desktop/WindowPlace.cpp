/*
 * Works out window frames as plain integer arithmetic and stores them as five settings. A first
 * frame comes from the display's usable area; a kept one is read back, then fitted to the displays
 * present. Nothing here touches a window, so the caller applies the result.
 */
#include "platform/desktop/WindowPlace.hpp"

#include <algorithm>
#include <utility>

#include "engine/storage/SettingsStore.hpp"

namespace desktop {
namespace {

constexpr int kDrawnHeight = 960;
constexpr double kShareOfHeight = 0.85;

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

// The right and bottom edges are excluded, so a point on the border of two adjoining displays
// belongs to just one.
bool Holds(const ScreenArea& area, int x, int y) {
  return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

// `start` moved so that `length` lies within [low, low + room), or at `low` when it cannot.
int Within(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

}  // namespace

WindowPlace FirstWindowPlace(const ScreenArea& usable) {
  // A usable height of 1080 gives 918 and a width of 516; one of 1440 would give 1224 and is held
  // to 960, with a width of 540.
  int height = std::min(kDrawnHeight, static_cast<int>(usable.height * kShareOfHeight));
  int width = height * 9 / 16;
  // Too narrow for that height: the width leads instead, so 450 across gives 800 down.
  if (width > usable.width) {
    width = usable.width;
    height = width * 16 / 9;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  WindowPlace place;
  place.frame = {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
  return place;
}

WindowPlace PlaceOnDisplays(const WindowPlace& kept, const std::vector<ScreenArea>& usableAreas) {
  if (usableAreas.empty()) return kept;
  const ScreenArea& frame = kept.frame;
  const int middleX = frame.x + frame.width / 2;
  const int middleY = frame.y + frame.height / 2;
  const auto on = std::find_if(usableAreas.begin(), usableAreas.end(),
                               [&](const ScreenArea& area) { return Holds(area, middleX, middleY); });
  const ScreenArea& display = on != usableAreas.end() ? *on : usableAreas.front();
  WindowPlace placed = kept;
  // The inner max keeps the upper bound from falling below 1, since std::clamp needs its bounds in
  // order.
  placed.frame.width = std::clamp(frame.width, 1, std::max(display.width, 1));
  placed.frame.height = std::clamp(frame.height, 1, std::max(display.height, 1));
  if (on == usableAreas.end()) {
    // Its display is gone: the middle of the first one.
    placed.frame.x = display.x + (display.width - placed.frame.width) / 2;
    placed.frame.y = display.y + (display.height - placed.frame.height) / 2;
  } else {
    // Uses the size already clamped above: on a display 1920 wide from 0, a 540 wide window at
    // 1800 moves to 1380.
    placed.frame.x = Within(frame.x, placed.frame.width, display.x, display.width);
    placed.frame.y = Within(frame.y, placed.frame.height, display.y, display.height);
  }
  return placed;
}

std::optional<WindowPlace> KeptWindowPlace(const engine::SettingsStore& settings) {
  // The full-screen key is not required: a place without it still counts.
  for (const char* key : {kX, kY, kWidth, kHeight}) {
    if (!settings.HasKey(key)) return std::nullopt;
  }
  WindowPlace place;
  place.frame = {settings.GetInt(kX), settings.GetInt(kY), settings.GetInt(kWidth), settings.GetInt(kHeight)};
  place.fullscreen = settings.GetInt(kFullscreen) != 0;
  if (place.frame.width <= 0 || place.frame.height <= 0) return std::nullopt;
  return place;
}

void KeepWindowPlace(engine::SettingsStore& settings, const WindowPlace& place) {
  const std::pair<const char*, int> values[] = {{kX, place.frame.x},
                                                {kY, place.frame.y},
                                                {kWidth, place.frame.width},
                                                {kHeight, place.frame.height},
                                                {kFullscreen, place.fullscreen ? 1 : 0}};
  // Each change is a write of the file: a window left where it was writes nothing.
  for (const auto& [key, value] : values) {
    // HasKey is asked first because a missing key must be written even if GetInt happens to return
    // the same number; KeptWindowPlace needs the key to exist.
    if (!settings.HasKey(key) || settings.GetInt(key) != value) settings.SetInt(key, value);
  }
}

}  // namespace desktop
