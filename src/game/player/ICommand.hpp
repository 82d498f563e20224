#pragma once

namespace game {

class PlayerCommand;

// The power-up command scheme; its commands do nothing yet.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(PlayerCommand& playerCommand) = 0;
};

class PlayerImmortal : public ICommand {
 public:
  void Execute(PlayerCommand& /*playerCommand*/) override {}
};

class PlayerInvisible : public ICommand {
 public:
  void Execute(PlayerCommand& /*playerCommand*/) override {}
};

class PlayerUltimate : public ICommand {
 public:
  void Execute(PlayerCommand& /*playerCommand*/) override {}
};

}  // namespace game
