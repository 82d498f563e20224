#pragma once

namespace desktop {

// Whether the platform can have gamepads at all: a browser page can, through its navigator; the
// phone build's tests run under node, which has none, and SDL would reach for it regardless.
bool GamepadsHere();

}  // namespace desktop
