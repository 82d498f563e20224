#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/math/Vector.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/ui/Rect.hpp"

namespace game {
class SlotShop;
}

namespace desktop::render {

// How a panel moves with the screens' animator (see UiMotion).
enum class PanelMotion { None, Title, Tutorial, GameOver, Offer, NewBest };

// A rounded card shaded from `top` to `bottom`, on the reference screen.
struct Card {
  engine::Rect rect;
  uint32_t top;
  uint32_t bottom;
};

// Text painted on a panel's card, on the reference screen.
struct Heading {
  const char* text;
  engine::Rect rect;
  float size;
  uint32_t color;
};

// What a panel shows of the game that no label of its own says.
enum class Shown {
  Score,      // the run's score
  RankName,   // the name of the medal the panel shows
  WorldRank,  // the player's place on the online board; nothing without one
  Balance,    // the diamonds the player holds
};

// A value under its heading, on the reference screen.
struct Stat {
  const char* heading;  // none for a value that names itself
  engine::Rect rect;
  Shown shown;
};

// Where a card and its heading go instead on screens wider than 9:16, for a panel whose controls
// are laid out apart there (RectLayout::wide).
struct WidePlaces {
  engine::Rect card;
  engine::Rect heading;
};

struct PanelStyle {
  PanelMotion motion = PanelMotion::None;
  engine::Vector2 pivot{};  // what a pulse is centred on, on the reference screen
  bool dimsGame = false;    // shades the whole frame behind its card
  std::optional<Card> card{};
  std::optional<Heading> heading{};
  std::vector<Stat> stats{};
  std::optional<WidePlaces> wide{};
};

struct LabelStyle {
  float size = 0.5f;  // share of the box's height
  uint32_t color = 0xFFFFFF;
  bool gem = false;     // a diamond before the number
  bool shadow = true;   // light text gets a drop shadow to stand off the sky
  bool onPill = false;  // sits on a primary button's pill
  // A caption over the text's last word, in the top of the box: "Best 57" reads BEST over 57.
  const char* heading = nullptr;
  // Reference pixels the caption keeps clear at either side, where something stands beside it.
  float headingClear = 0.0f;

  friend bool operator==(const LabelStyle&, const LabelStyle&) = default;
};

// The screens' look in one table, keyed by the scene's handles: how each panel moves and what it
// sits on, each label's style, which buttons are primary and which are the shop's slots. An
// object the table does not name is drawn plainly.
class ScreenStyles {
 public:
  explicit ScreenStyles(const content::MainScene& main);

  // Null for an object that is no styled panel.
  const PanelStyle* Panel(const engine::GameObject& object) const;
  // White at half the box's height, unless the table says otherwise.
  LabelStyle Label(const engine::GameObject& object) const;
  bool IsPrimary(const engine::GameObject& button) const;
  bool IsShopSlot(const engine::GameObject& button) const;
  // The shop slot whose price the label shows; null for any other label.
  const game::SlotShop* PriceSlot(const engine::GameObject& label) const;
  // The second chance's countdown, drawn by the animator instead of its text.
  bool IsCountdown(const engine::GameObject& label) const { return &label == countdown_; }
  // The row of round buttons a button sits in, whose captions are set at one size; null for none.
  const std::vector<const engine::GameObject*>* RowOf(const engine::GameObject& button) const;

 private:
  std::vector<std::pair<const engine::GameObject*, PanelStyle>> panels_;
  std::vector<std::pair<const engine::GameObject*, LabelStyle>> labels_;
  std::vector<const engine::GameObject*> primary_;
  std::vector<const engine::GameObject*> shopSlots_;
  std::vector<std::pair<const engine::GameObject*, const game::SlotShop*>> prices_;
  const engine::GameObject* countdown_ = nullptr;
  std::vector<std::vector<const engine::GameObject*>> rows_;
};

}  // namespace desktop::render
