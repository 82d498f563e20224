#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class GameManager;
class PlayerController;
class UIShop;

// The in-run display: the score label, the lane icons and the diamond labels.
class UIController : public engine::Cloneable<UIController> {
 public:
  static constexpr std::string_view kClassName = "UIController";
  // Scene values.
  engine::Ref<UIShop> uiShop;
  engine::Ref<PlayerController> playerController;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::GameObject> leftControlIcon;
  engine::Ref<engine::GameObject> rightControlIcon;

  void SetLeftRightIcon();
  void SetDiamond(engine::Text& countDiamond);
  void SetDiamondPlus(engine::Text& countDiamond);

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void GetScore();

  std::optional<int32_t> shownScore_;  // the score the label was last made to read
};

}  // namespace game
