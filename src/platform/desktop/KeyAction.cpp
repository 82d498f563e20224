/*
 * Maps SDL keycodes, which follow the keyboard layout rather than a key's position, to actions,
 * with some actions sharing two keys.
 */
#include "platform/desktop/KeyAction.hpp"

namespace desktop {

KeyAction KeyActionFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
      return KeyAction::MoveUp;
    case SDLK_DOWN:
    case SDLK_s:
      return KeyAction::MoveDown;
    case SDLK_SPACE:
      return KeyAction::ChangeRole;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyAction::PressPlay;
    case SDLK_m:
      return KeyAction::Mute;
    case SDLK_ESCAPE:
      return KeyAction::Pause;
    case SDLK_F11:
      return KeyAction::FullScreen;
    // Unlisted keys get a value too, so callers need no separate lookup check.
    default:
      return KeyAction::None;
  }
}

}  // namespace desktop
