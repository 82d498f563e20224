#include "game/track/DurationDeactive.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void DurationDeactive::DeactiveOb() {}

}  // namespace game
