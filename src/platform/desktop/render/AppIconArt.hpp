#pragma once

#include "engine/services/Picture.hpp"

namespace desktop::render {

// The game's icon in its own art: its sky, a lane's lit square and the first character, square and
// opaque. `safe` is the share of the side the picture keeps to: a maskable icon may lose its rim to
// a launcher's mask, so its figure sits further in.
engine::Picture PaintAppIcon(int size, float safe);

// A desktop's icon (its theme's and the window's) nearly fills its square.
inline constexpr float kDesktopIconSafe = 0.9f;

}  // namespace desktop::render
