#pragma once

#include <SDL.h>

namespace desktop {

// What a key does in the window.
enum class KeyAction {
  None,
  MoveUp,      // Up or W
  MoveDown,    // Down or S
  ChangeRole,  // Space
  PressPlay,   // Enter: the play, start or restart control on screen
  Mute,        // M
  Pause,       // Escape; it also closes the leaderboard
  FullScreen,  // F11
  // A gamepad's own: Start presses the control on screen, or pauses a run; B goes back.
  PlayOrPause,
  Back,
};

KeyAction KeyActionFor(SDL_Keycode key);

}  // namespace desktop
