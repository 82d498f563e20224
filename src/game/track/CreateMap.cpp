#include "game/track/CreateMap.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void CreateMap::CreateStart() {}
void CreateMap::StartReset() {}
void CreateMap::ClearChild(engine::Transform&) {}
void CreateMap::SetSquareDeselectAll(engine::Transform&) {}
void CreateMap::SetColorSquareSelect(engine::Transform&) {}
void CreateMap::SetColorSquareDeselect(engine::Transform&) {}
void CreateMap::CreateNewWall() {}
float CreateMap::ColumnX(int32_t) const { return 0.0f; }
float CreateMap::BottomY(int32_t) const { return 0.0f; }
float CreateMap::TopY(int32_t) const { return 0.0f; }
void CreateMap::Update() {}
void CreateMap::Create() {}
bool CreateMap::ProbabilityActive(int32_t) { return false; }
int32_t CreateMap::DrawIndex(const std::vector<int32_t>&) { return 0; }
void CreateMap::AddWall() {}
void CreateMap::CreateNewWallBot(bool) {}
void CreateMap::CreateNewWallTop(bool) {}

}  // namespace game
