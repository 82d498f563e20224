#include "platform/desktop/GamepadsHere.hpp"

namespace desktop {

// SDL finds a desktop's gamepads itself.
bool GamepadsHere() { return true; }

}  // namespace desktop
