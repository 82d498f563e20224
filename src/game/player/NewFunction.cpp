#include "game/player/NewFunction.hpp"

namespace game {

// PLACEHOLDER: not built yet.
engine::Routine NewFunction::MoveToPoint(engine::Transform&, engine::Vector2, float, bool) { co_return; }

}  // namespace game
