#include "game/ui/SaveManager.hpp"

namespace game {

// PLACEHOLDER: not built yet.
SaveManager::SaveManager() = default;
void SaveManager::Save() {}
void SaveManager::Load() {}

}  // namespace game
