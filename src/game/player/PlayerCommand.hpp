#pragma once

#include <memory>
#include <string_view>

#include "engine/object/Component.hpp"
#include "game/player/ICommand.hpp"

namespace game {

// Holds the power-up commands; nothing in the game uses them yet.
class PlayerCommand : public engine::Cloneable<PlayerCommand> {
 public:
  static constexpr std::string_view kClassName = "PlayerCommand";
  PlayerCommand() = default;
  PlayerCommand(const PlayerCommand& other) : Cloneable(other) {}  // a copy makes its own on its first frame

  void Use();
  void ExecuteCommand() {}

 protected:
  void Start() override;

 private:
  std::shared_ptr<ICommand> immortal;
  std::shared_ptr<ICommand> invisible;
  std::shared_ptr<ICommand> ultimate;
};

}  // namespace game
