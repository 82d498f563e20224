#include "platform/desktop/GamepadsHere.hpp"

#include <emscripten.h>

namespace desktop {

bool GamepadsHere() {
  return EM_ASM_INT({ return typeof navigator != = 'undefined' && typeof navigator.getGamepads == = 'function'; }) != 0;
}

}  // namespace desktop
