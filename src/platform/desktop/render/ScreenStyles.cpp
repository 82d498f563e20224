/*
 * Builds lookup tables from the main scene's handles once, in the constructor, and then answers
 * questions about how an object is to be drawn. Panels, labels, buttons and shop prices are keyed
 * by object address, so the scene's objects must stay where they are while the tables are in use.
 * The queries only read: each scans its short table and falls back to null, false or a default
 * style when the object is not listed.
 */
#include "platform/desktop/render/ScreenStyles.hpp"

#include <algorithm>
#include <array>

#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/SlotShop.hpp"
#include "game/ui/TutorialCard.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIOptions.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"

namespace desktop::render {
namespace {

using engine::GameObject;

// Passes null through, so an absent component can be handed straight to the table helpers, which
// skip it.
const GameObject* ObjectOf(const engine::Component* component) {
  return component ? &component->gameObject() : nullptr;
}
template <class T>
const GameObject* ObjectOf(const engine::Ref<T>& component) {
  return ObjectOf(component.Get());
}

// A laid-out object's box on the reference screen.
engine::Rect RectOf(const GameObject* object) {
  // An absent object, or one without a layout, gives an empty box at the origin, and CentreOf then
  // gives the origin too.
  const auto* layout = object ? object->GetComponent<engine::RectLayout>() : nullptr;
  if (!layout) return {};
  return {layout->x, layout->y, layout->width, layout->height};
}

engine::Vector2 CentreOf(const GameObject* object) {
  const engine::Rect rect = RectOf(object);
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// Matches by address, not by name or content, and the first row wins if an object was entered
// twice. The result points into the table itself, so it holds only while the table is not added
// to.
template <class Style>
const Style* Find(const std::vector<std::pair<const GameObject*, Style>>& table, const GameObject& object) {
  const auto entry = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.first == &object; });
  return entry == table.end() ? nullptr : &entry->second;
}

// The game-over panel and the offer sit on the same dark card.
constexpr uint32_t kDialogTop = 0x2B2160;
constexpr uint32_t kDialogBottom = 0x15112F;
constexpr uint32_t kLessonTop = 0x3A2F7A;

}  // namespace

// The only place the tables are filled. No row is added later, which is what lets Panel and RowOf
// hand out pointers into them for as long as this object lives and is not assigned to.
ScreenStyles::ScreenStyles(const content::MainScene& main) {
  const auto panel = [&](const GameObject* object, const PanelStyle& style) {
    // Leaving out null objects here lets the calls below pass optional handles without a check of
    // their own.
    if (object) panels_.emplace_back(object, style);
  };
  const auto label = [&](const GameObject* object, LabelStyle style) {
    if (object) labels_.emplace_back(object, style);
  };
  // One style for the diamond counts on the finish screen and the prices in the shop, so they
  // change together.
  const LabelStyle diamonds{.size = 0.55f, .color = 0xCFFBFF, .gem = true};

  if (const auto* start = main.uiStart) {
    panel(start->startGame.Get(), {.motion = PanelMotion::Title});
    panel(start->tutorial.Get(), {.motion = PanelMotion::Tutorial});
    if (const auto* lessons = start->tutorial->GetComponent<game::TutorialCard>()) {
      panel(lessons->lessons.Get(), {.card = Card{RectOf(lessons->lessons.Get()), kLessonTop, kDialogBottom}});
      // The words under the hands; the gesture's own line is tinted gold by its text.
      const engine::Transform& words = lessons->lessons->transform();
      // Looks at direct children only; those without a Text component are passed over, and text
      // nested deeper gets the default style.
      for (int i = 0; i < words.childCount(); ++i) {
        const GameObject& word = words.GetChild(i).gameObject();
        if (word.GetComponent<engine::Text>()) label(&word, {.size = 0.48f});
      }
      panel(lessons->reminder.Get(), {.card = Card{RectOf(lessons->reminder.Get()), kLessonTop, kDialogBottom}});
    }
  }
  if (const auto* finish = main.uiFinish) {
    // Everything is laid out about x = 540: the card spans 110 to 970, the rank name 240 to 840,
    // and the score (130 to 390) mirrors the world rank (690 to 950). Moving one box means moving
    // its partner.
    panel(finish->finishGame.Get(), {.motion = PanelMotion::GameOver,
                                     .card = Card{{110, 370, 860, 1200}, kDialogTop, kDialogBottom},
                                     .stats = {{nullptr, {240, 700, 600, 70}, Shown::RankName},
                                               {"card.score", {130, 840, 260, 170}, Shown::Score},
                                               {"card.world", {690, 840, 260, 170}, Shown::WorldRank}}});
    label(ObjectOf(finish->nextRankText), {.size = 0.62f, .color = 0xB8A6FF});
    panel(finish->secondChange.Get(),
          {.motion = PanelMotion::Offer, .card = Card{{110, 590, 860, 900}, kDialogTop, kDialogBottom}});
    label(ObjectOf(finish->countDiamondStart), diamonds);
    label(ObjectOf(finish->countDiamondFinish), diamonds);
    label(ObjectOf(finish->countDiamondPlus), {.size = 0.5f, .color = 0x9DEBFF, .gem = true});
    // The best score's medal stands at the left of its caption.
    label(ObjectOf(finish->highScoreText),
          {.size = 0.45f, .color = 0xFFD66B, .heading = "card.best-heading", .headingClear = 61.0f});
  }
  if (const auto* shop = main.uiShop) {
    panel(&shop->gameObject(), {.dimsGame = true,
                                .card = Card{{70, 110, 940, 1700}, 0x231B52, 0x110D28},
                                .heading = Heading{"shop.heading", {140, 130, 800, 90}, 64.0f, 0xFFD66B},
                                .stats = {{"shop.diamonds", {150, 225, 380, 130}, Shown::Balance}}});
    label(ObjectOf(shop->countBuyedText), {.size = 0.4f, .heading = "shop.owned-heading"});
  }
  if (const auto* options = main.uiOptions) {
    // The wide card grows from 940 to 1000 across but keeps its middle at x = 540, and its heading
    // moves up with the card's top edge, from y = 200 to 40.
    panel(options->panel.Get(), {.dimsGame = true,
                                 .card = Card{{70, 170, 940, 1660}, 0x231B52, 0x110D28},
                                 .heading = Heading{"options.heading", {140, 200, 800, 90}, 64.0f, 0xFFD66B},
                                 .wide = WidePlaces{{40, 20, 1000, 1800}, {140, 40, 800, 90}}});
    for (const auto* percent : {options->musicVolumeText.Get(), options->effectsVolumeText.Get()}) {
      label(ObjectOf(percent), {.size = 0.42f});
    }
  }
  for (const engine::Text* name : main.optionNames) label(ObjectOf(name), {.size = 0.5f, .color = 0xE8E4FF});
  if (const auto* effects = main.effectManager) {
    // The pulse is centred on the text's box, not the panel's own, so the words swell in place.
    panel(effects->newHighScore.Get(), {.motion = PanelMotion::NewBest, .pivot = CentreOf(ObjectOf(main.newBestText))});
  }
  if (const auto* controller = main.uiController) label(ObjectOf(controller->scoreText), {.size = 0.7f});
  label(ObjectOf(main.titleText), {.size = 0.62f, .color = 0xFFE9A8});
  label(ObjectOf(main.tutorialHintText), {.size = 0.42f, .color = 0xE8E4FF});
  label(ObjectOf(main.secondChanceOfferText), {.size = 0.3f});
  for (const engine::Text* line : main.deathLines) label(ObjectOf(line), {.size = 0.5f, .color = 0xFFD66B});
  // Dark text on a light pill, so the drop shadow meant for light text is turned off.
  label(ObjectOf(main.newBestText), {.size = 0.6f, .color = 0x2A1A3A, .shadow = false, .onPill = true});
  for (const engine::Text* price : main.shopPriceTexts) label(ObjectOf(price), diamonds);
  // May be null, in which case IsCountdown matches nothing, as no label has a null address.
  countdown_ = ObjectOf(main.countdownText);

  for (const engine::Button* button :
       {main.playButton, main.tutorialStartButton, main.acceptSecondChanceButton, main.restartButton}) {
    if (button) primary_.push_back(&button->gameObject());
  }
  for (const auto& row : {std::array{main.leaderboardButton, main.rateButton, main.shareButton},
                          std::array{main.homeButton, main.gameOverShareButton, main.gameOverBoardButton}}) {
    // This reference is good only until the next emplace_back on rows_, so it must not be kept
    // beyond one pass of the loop. A missing button shortens its row instead of leaving a null in
    // it.
    std::vector<const GameObject*>& objects = rows_.emplace_back();
    for (const engine::Button* button : row) {
      if (button) objects.push_back(&button->gameObject());
    }
  }
  // Slot buttons and price texts are paired by index, so both lists must be in the same order.
  // With six buttons and four prices, the last two slots still count as shop slots but get no
  // price entry.
  for (size_t i = 0; i < main.shopSlotButtons.size(); ++i) {
    const GameObject* press = ObjectOf(main.shopSlotButtons[i]);
    shopSlots_.push_back(press);
    if (i < main.shopPriceTexts.size() && press) {
      // The SlotShop is looked up on the button's parent, so the button must sit directly under
      // the slot's object.
      prices_.emplace_back(ObjectOf(main.shopPriceTexts[i]),
                           press->transform().parent()->gameObject().GetComponent<game::SlotShop>());
    }
  }
}

const PanelStyle* ScreenStyles::Panel(const GameObject& object) const { return Find(panels_, object); }

LabelStyle ScreenStyles::Label(const GameObject& object) const {
  const LabelStyle* style = Find(labels_, object);
  return style ? *style : LabelStyle{};
}

bool ScreenStyles::IsPrimary(const GameObject& button) const {
  return std::find(primary_.begin(), primary_.end(), &button) != primary_.end();
}

const game::SlotShop* ScreenStyles::PriceSlot(const GameObject& label) const {
  // The table's values are pointers themselves, so Find returns a pointer to a pointer. Null comes
  // back both for an unlisted label and for a slot whose parent had no SlotShop.
  const auto* slot = Find(prices_, label);
  return slot ? *slot : nullptr;
}

const std::vector<const GameObject*>* ScreenStyles::RowOf(const GameObject& button) const {
  for (const auto& row : rows_) {
    if (std::find(row.begin(), row.end(), &button) != row.end()) return &row;
  }
  return nullptr;
}

bool ScreenStyles::IsShopSlot(const GameObject& button) const {
  return std::find(shopSlots_.begin(), shopSlots_.end(), &button) != shopSlots_.end();
}

}  // namespace desktop::render
