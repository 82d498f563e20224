#include "game/ui/UIShop.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void UIShop::LoadCharacter() {}
void UIShop::Buy() {}
void UIShop::Start() {}
SlotShop* UIShop::Slot(int32_t) const { return nullptr; }
void UIShop::CountBuyed() {}
void UIShop::DeactiveAllChacracter() {}
void UIShop::GetCharacterSelected(int32_t&) const {}
void UIShop::GetCharacterBuyed(std::vector<int32_t>&) const {}
void UIShop::SetPlayer(const SlotShop&) {}

}  // namespace game
