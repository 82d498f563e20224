#pragma once

namespace desktop {

// What a key or a gamepad's button does in the window (KeyBindings says which keys do what).
enum class KeyAction {
  None,
  MoveUp,
  MoveDown,
  ChangeRole,
  PressPlay,  // the play, start or restart control on screen
  Mute,
  Pause,  // it also closes the leaderboard and the settings
  FullScreen,
  // A gamepad's own: Start presses the control on screen, or pauses a run; B goes back.
  PlayOrPause,
  Back,
};

}  // namespace desktop
