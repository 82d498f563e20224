#include "platform/desktop/GamepadsHere.hpp"

#include <emscripten.h>

namespace desktop {

bool GamepadsHere() {
  // Loose comparisons: the formatter would part a strict one's signs.
  return EM_ASM_INT({ return typeof navigator != 'undefined' && typeof navigator.getGamepads == 'function'; }) != 0;
}

}  // namespace desktop
