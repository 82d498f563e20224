#include "game/track/MapController.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void MapController::Start() {}
void MapController::Update() {}
void MapController::WallArrange() {}
std::vector<engine::Transform*> MapController::WallSort(engine::Transform&) const { return {}; }
void MapController::SetMarkWall(const std::vector<engine::Transform*>&, bool) const {}

}  // namespace game
