#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"
#include "engine/render/Color.hpp"

namespace game {

class ObjectPool;
class AudioManager;
class GameManager;
class EffectManager;
class PlayerController;

// Owns both lanes of squares: lays out a run's first columns and recycles squares from behind
// the figure to ahead of it as it reaches new columns. The code calls the squares walls.
class CreateMap : public engine::Cloneable<CreateMap> {
 public:
  static constexpr std::string_view kClassName = "CreateMap";
  // The face's two shader effects.
  static constexpr const char* kRainbowPlasma = "RainbowPlasma";
  static constexpr const char* kLightning = "Lightning";
  static constexpr engine::Color kSelectedColor{1.0f, 0.9215686f, 0.01568628f, 1.0f};
  static constexpr engine::Color kDeselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Whether the square shows as the selected one: its face wears the selection's colour.
  static bool IsSelected(const engine::Transform& square);

  int32_t pointWallSum = 1;
  std::array<engine::Ref<engine::Transform>, 2> maps;  // 0: bottom lane, 1: top lane
  // Scene values.
  int32_t countSquare = 15;
  int32_t probabilityDeactiveWall = 40;
  int32_t probabilityDectiveCoin = 35;
  engine::Ref<PlayerController> playerController;
  engine::Ref<EffectManager> effectManager;

  int32_t lastValueBot = 0;
  int32_t lastValueTop = 0;
  int32_t wallDeactive = 0;
  int32_t rdNextSquareTop = 0;
  int32_t rdNextSquareBot = 0;
  float xDelta = 0.0f;
  float yDelta = 0.0f;
  bool isFirstCreate = true;
  bool isMakeNewWall = false;
  std::vector<engine::Ref<engine::Transform>> wallsBot;
  std::vector<engine::Ref<engine::Transform>> wallsTop;
  // Allowed next height levels by the last level; next to a gap, the second table.
  std::vector<std::vector<int32_t>> nextSquare{{0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}, {4, 1, 2, 3}, {2, 3, 4}};
  std::vector<std::vector<int32_t>> nextSquareDeactive{{0, 1}, {0, 1, 2}, {1, 2, 3}, {4, 3, 2}, {3, 4}};
  std::array<engine::Ref<engine::Transform>, 2> wallPoint;  // the square under the figure; the one facing it

  void CreateStart();
  void StartReset();
  void ClearChild(engine::Transform& parent);
  void SetSquareDeselectAll(engine::Transform& parent);
  void SetColorSquareSelect(engine::Transform& target);
  void SetColorSquareDeselect(engine::Transform& target);
  // The wall generator's step, run by the player controller each frame.
  void CreateNewWall();
  // The same with the square below the figure already found by this frame's ground check.
  void CreateNewWall(engine::GameObject* below);

  // Track geometry: column c and height level L of each lane.
  float ColumnX(int32_t column) const;
  float BottomY(int32_t level) const;
  float TopY(int32_t level) const;

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<ObjectPool> objectPool;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Update() override;

 private:
  void Create();
  // Lays the square of `column` in one lane of a fresh track; returns it.
  engine::Transform& LayStartSquare(int32_t column, bool isBot);
  bool ProbabilityActive(int32_t probabilityDeactive);
  int32_t DrawIndex(const std::vector<int32_t>& row);
  void AddWall();
  void CreateNewWallBot(bool isActive);
  void CreateNewWallTop(bool isActive);
  // The oldest square of a lane, on again with its diamond off, ready to be placed.
  engine::Transform& ReviveOldest(std::vector<engine::Ref<engine::Transform>>& walls);
  // Clears the placed square's edge marks, rolls its diamond and sends it to the end of its lane.
  void FinishRecycled(std::vector<engine::Ref<engine::Transform>>& walls);
  int32_t RecycleColumn() const;
  // The speed a new column adds at this score.
  static float SpeedIncrement(int32_t score);
  static void SetFaceEffect(engine::Transform& target, std::string_view effect, bool enabled);
  static const std::vector<int32_t>& Row(const std::vector<std::vector<int32_t>>& table, int32_t lastValue);
  static int32_t Level(const std::vector<std::vector<int32_t>>& table, int32_t lastValue, int32_t index);
};

}  // namespace game
