#include "game/player/IPlayerCommand.hpp"

namespace game {

// PLACEHOLDER: not built yet.
engine::GameObject* IPlayerCommand::ObjectBelow(const PlayerController&, int32_t) const { return nullptr; }
void IPlayerCommand::Move(PlayerController&, int32_t) {}
void IPlayerCommand::ChangeRole(PlayerController&, CreateMap&) {}

}  // namespace game
