/*
 * Sells characters for diamonds and dresses the figure in the chosen one. Each child of
 * allCharacters is a slot, and its child index is the character's number in the save record. The
 * slots' isBuyed and isActive flags are the working state: LoadCharacter fills them from the
 * record, and Buy changes them, rebuilds the record from them and saves it. SetPlayer then copies
 * the chosen slot's look to the figure.
 */
#include "game/ui/UIShop.hpp"

#include <string>

#include "engine/log/Log.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GameManager.hpp"
#include "game/ui/SaveManager.hpp"
#include "game/ui/SlotShop.hpp"
#include "game/ui/UIFinish.hpp"

namespace game {
namespace {

// A slot's child 1 holds its two views: 0 the price while not owned, 1 the owned view with its toggle.
engine::Transform& Views(const SlotShop& slot) { return slot.transform().GetChild(1); }

void ShowOwnedView(const SlotShop& slot) {
  engine::Transform& views = Views(slot);
  views.GetChild(0).gameObject().SetActive(false);
  views.GetChild(1).gameObject().SetActive(true);
}

// Leaves the other slots as they are, so callers run DeactiveAllChacracter first to keep one
// choice; the other way round, the new choice would be cleared too.
void Choose(SlotShop& slot) {
  slot.isActive = true;
  slot.buyed->SetIsOn(true);
}

}  // namespace

void UIShop::Start() {
  countCharacter = allCharacters->childCount();
  CountBuyed();
}

SlotShop* UIShop::Slot(int32_t index) const {
  if (index < 0 || index >= allCharacters->childCount()) return nullptr;
  return allCharacters->GetChild(index).gameObject().GetComponent<SlotShop>();
}

// The save file may come from another build of the game, so an index without a slot is left out
// rather than trusted.
void UIShop::LoadCharacter() {
  saveManager->Load();
  const BuySave& record = saveManager->buySave;
  for (const int32_t index : record.charactersBuyed) {
    SlotShop* slot = Slot(index);
    if (!slot) {
      scene().log().Warning("The save file owns character " + std::to_string(index) + ", which the shop does not have");
      continue;
    }
    slot->isBuyed = true;
    slot->isActive = true;
    ShowOwnedView(*slot);
  }
  DeactiveAllChacracter();
  // Only an owned character is worn: a record that chooses one it never bought wears the first.
  SlotShop* chosen = Slot(record.characterSelected);
  // With characters 0 and 2 owned, a record that chooses 1 falls back to slot 0. Only the flags
  // and the figure change here; the record keeps its 1 until Buy next rewrites it.
  if (!chosen || !chosen->isBuyed) {
    scene().log().Warning("The save file chose character " + std::to_string(record.characterSelected) +
                          (chosen ? ", which it does not own" : ", which the shop does not have") +
                          "; the first one is worn");
    chosen = Slot(0);
    if (!chosen) return;
  }
  Choose(*chosen);
  SetPlayer(*chosen);
}

void UIShop::Buy() {
  engine::GameObject* pressed = scene().selectedObject.Get();
  // The pressed object has to be a direct child of its slot, since the slot is read from its
  // parent.
  if (!pressed || !pressed->transform().parent()) return;
  SlotShop& slot = *pressed->transform().parent()->gameObject().GetComponent<SlotShop>();
  BuySave& record = saveManager->buySave;
  // An owned character is only put on: no diamonds are taken and the owned list stays as it is.
  if (slot.isBuyed) {
    DeactiveAllChacracter();
    Choose(slot);
    GetCharacterSelected(record.characterSelected);
    saveManager->Save();
    SetPlayer(slot);
    return;
  }
  // An exact amount is enough: 50 diamonds buy a price of 50 and leave 0.
  if (gameManager->diamonds < slot.price) return;
  gameManager->diamonds -= slot.price;
  ShowOwnedView(slot);
  Views(slot).GetChild(1).gameObject().GetComponent<engine::Toggle>()->SetIsOn(true);
  // The diamonds are stored before the save file, so a purchase is never kept without its price.
  gameManager->SetDiamond();
  uiFinish->SetDiamondStart();
  slot.isBuyed = true;
  // Reads the isBuyed flags, so the new slot must be marked before this or the saved list would
  // lack it.
  GetCharacterBuyed(record.charactersBuyed);
  DeactiveAllChacracter();
  Choose(slot);
  GetCharacterSelected(record.characterSelected);
  saveManager->Save();
  SetPlayer(slot);
  CountBuyed();
}

void UIShop::CountBuyed() {
  countBuyed = 0;
  for (int32_t i = 0; i < countCharacter; ++i) {
    if (Slot(i)->isBuyed) ++countBuyed;
  }
  countBuyedText->text = std::to_string(countBuyed) + "/" + std::to_string(countCharacter);
}

void UIShop::DeactiveAllChacracter() {
  for (int32_t i = 0; i < countCharacter; ++i) {
    SlotShop& slot = *Slot(i);
    slot.isActive = false;
    slot.buyed->SetIsOn(false);
  }
}

// Writes the index of the active slot, the last one if several are active. With none active,
// indexSelected keeps its earlier value.
void UIShop::GetCharacterSelected(int32_t& indexSelected) const {
  for (int32_t i = 0; i < countCharacter; ++i) {
    if (Slot(i)->isActive) indexSelected = i;
  }
}

// Rebuilt from the flags rather than appended to, so the list comes out in slot order without
// duplicates, and indexes that have no slot drop out.
void UIShop::GetCharacterBuyed(std::vector<int32_t>& buyedcharactersBuyed) const {
  buyedcharactersBuyed.clear();
  for (int32_t i = 0; i < countCharacter; ++i) {
    if (Slot(i)->isBuyed) buyedcharactersBuyed.push_back(i);
  }
}

void UIShop::SetPlayer(const SlotShop& slotShop) {
  playerBody->sprite = slotShop.body;
  playerBehind->startColorMin = slotShop.playerBehind[0];
  playerBehind->startColorMax = slotShop.playerBehind[1];
}

void UIShop::VisitRefs(engine::RefVisitor& refs) {
  refs("uiFinish", uiFinish);
  refs("countBuyedText", countBuyedText);
  refs("allCharacters", allCharacters);
  refs("playerBody", playerBody);
  refs("playerBehind", playerBehind);
  refs("gameManager", gameManager);
  refs("saveManager", saveManager);
}

}  // namespace game
