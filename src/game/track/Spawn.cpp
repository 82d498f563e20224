#include "game/track/Spawn.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void Spawn::Update() {}

}  // namespace game
