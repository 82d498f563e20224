#include "game/services/ShareManager.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void ShareManager::ShareScreenShot() {}
engine::Routine ShareManager::Sharing() { co_return; }

}  // namespace game
