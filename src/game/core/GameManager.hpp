#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.hpp"
#include "game/core/Singleton.hpp"

namespace game {

class AdsManager;
class PlayerMotor;

// The state of a run: score, diamonds, best score, the playing flag and the figure's motor.
// Passive: the other components write these fields directly.
class GameManager : public Singleton<GameManager> {
 public:
  static constexpr std::string_view kClassName = "GameManager";
  int32_t score = 0;
  int32_t diamonds = 0;
  int32_t diamondsPlus = 0;
  int32_t highScore = 0;
  engine::Ref<PlayerMotor> playerMotor;
  bool isNewBest = false;
  bool isPlay = false;
  // Scene data: erases every stored setting on each start of the game.
  bool deleteSave = false;

  void SetHighScore();
  void SetDiamond();

  // The managers it works with, wired by the scene data.
  engine::Ref<AdsManager> adsManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
};

}  // namespace game
