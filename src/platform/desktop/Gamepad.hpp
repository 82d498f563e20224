#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/desktop/KeyAction.hpp"

namespace desktop {

// Gamepads through SDL's game controller API, as the keys do: the D-pad or the left stick up or
// down steps, A (south) jumps, Start plays and pauses, B (east) goes back. Pads are opened as they
// are plugged in (SDL tells of those already there at the start too) and closed as they go.
class Gamepad {
 public:
  Gamepad();
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // What a pad's event asks of the game (None for most); nothing for an event of another kind.
  std::optional<KeyAction> Action(const SDL_Event& event);

 private:
  // A button's action, whatever pad it came from.
  static KeyAction ButtonAction(Uint8 button);
  // The stick's new lean (-1 up, 0 in the middle, 1 down) from its last one and its position: it
  // steps once each time it is pushed past the far mark, and again only after it came back.
  static int StickLean(int lean, Sint16 value);

  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<SDL_JoystickID, int> leans_;
};

}  // namespace desktop
