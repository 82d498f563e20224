#pragma once

#include <optional>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace desktop {

// A part of the desktop in screen pixels: a display's usable area (without its panels and docks).
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the game's window stands and how large it is, and whether it fills its screen.
struct WindowPlace {
  ScreenArea frame;
  bool fullscreen = false;
};

// The first window on a display: the 9:16 frame at most 85 % of the usable height (and no taller
// than the 540 x 960 it is drawn for), within the usable width, in the middle of the area.
WindowPlace FirstWindowPlace(const ScreenArea& usable);

// A kept place brought onto the displays there are now: on the one holding its middle (else the
// first), no larger than that display's usable area and wholly within it. With no display, as kept.
WindowPlace PlaceOnDisplays(const WindowPlace& kept, const std::vector<ScreenArea>& usableAreas);

// The place the settings keep, if they keep one; and keeping one there.
std::optional<WindowPlace> KeptWindowPlace(const engine::SettingsStore& settings);
void KeepWindowPlace(engine::SettingsStore& settings, const WindowPlace& place);

}  // namespace desktop
