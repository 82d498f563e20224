#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class SaveManager;
class GameManager;
class SlotShop;
class UIFinish;

// The character shop: diamonds buy characters, an owned one can be chosen, the choice dresses
// the figure, and the save file keeps what is owned and chosen.
class UIShop : public engine::Cloneable<UIShop> {
 public:
  static constexpr std::string_view kClassName = "UIShop";
  // Scene values.
  engine::Ref<UIFinish> uiFinish;
  engine::Ref<engine::Text> countBuyedText;
  engine::Ref<engine::Transform> allCharacters;
  engine::Ref<engine::SpriteRenderer> playerBody;
  engine::Ref<engine::ParticleSystem> playerBehind;
  int32_t countCharacter = 0;
  int32_t countBuyed = 0;

  void LoadCharacter();
  void Buy();

  // The managers it works with, wired by the scene data.
  engine::Ref<GameManager> gameManager;
  engine::Ref<SaveManager> saveManager;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;

 private:
  SlotShop* Slot(int32_t index) const;
  void CountBuyed();
  void DeactiveAllChacracter();
  void GetCharacterSelected(int32_t& indexSelected) const;
  void GetCharacterBuyed(std::vector<int32_t>& buyedcharactersBuyed) const;
  void SetPlayer(const SlotShop& slotShop);
};

}  // namespace game
