#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/MainScene.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectLayout.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/Look.hpp"
#include "platform/desktop/render/OptionsPainter.hpp"
#include "platform/desktop/render/ScorePop.hpp"
#include "platform/desktop/render/ScreenStyles.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/UiMotion.hpp"
#include "platform/session/OnlineBoards.hpp"

namespace desktop::render {

// The screens: every active laid-out object under the UI root, in the order of the tree (later
// ones on top), with the panels moved by the UI animator's states.
class UiPainter {
 public:
  // `boards` are the online boards as last heard, for the player's place on them; `moments` what
  // the run has just done, for the score's pop.
  UiPainter(Canvas& canvas, ShapeCache& shapes, TextCache& text, const Wording& say, const Letterbox& box,
            const content::MainScene& main, const platform::session::OnlineBoards& boards, const RunMoments& moments,
            bool reducedMotion, double time);

  void Draw();

 private:
  void Walk(const engine::GameObject& object, const Look& outer);
  Look PanelLook(const engine::GameObject& object) const;
  void Backdrop(const engine::GameObject& object);
  void Control(const engine::GameObject& object, const engine::Rect& rect);
  void Pill(const engine::GameObject& object, const engine::Rect& rect, bool primary, bool interactable);
  void ShopCard(const engine::GameObject& slot, const engine::Rect& rect);
  // The worn character's tag, or that an owned one can be worn, in the card's price row.
  void OwnedTag(const engine::Rect& row, bool worn);
  // "NEED 7 MORE" over a card for a moment after a press it cannot pay for.
  void Shortfall(const engine::GameObject& press, const engine::Rect& rect, int32_t price);
  void Stats(const PanelStyle& panel);
  // What a stat shows now; empty for nothing.
  std::string StatText(Shown shown) const;
  // A caption (a key of the catalogue, said in capitals) in the top third of the box; the rest of the box is the
  // value's.
  engine::Rect Caption(std::string_view caption, const engine::Rect& rect, float clear = 0.0f);
  // One value in its room, with a gem before it and a shadow under it when asked.
  void Value(std::string_view text, const engine::Rect& rect, float size, engine::Color color, bool gem, bool shadow);
  void Picture(const engine::GameObject& object, const engine::Rect& rect);
  // Art that looks the same from frame to frame: `paint(canvas, box, tint)` paints it white once
  // a size, and it is copied tinted after that; a see-through tint is painted each time, as its
  // parts show through one another.
  template <class Paint>
  void Still(const std::string& key, const engine::Rect& rect, engine::Color tint, const Paint& paint);
  void Label(const engine::GameObject& object, const engine::Rect& rect);
  void Countdown(const engine::Rect& rect);
  // The ring that counts the second-chance offer's wait down, with its seconds inside.
  void OfferRing(const engine::Rect& rect);
  // BEST by the score once the new-best banner has had its moment, for the rest of the run.
  void BestMark();
  // The size a button's caption is set at.
  float CaptionSize(const engine::GameObject& button, const engine::Rect& rect);
  // Whether a run is under way, the figure alive: the lane icons show only then.
  bool RunUnderWay() const;
  void GoFlash();
  void RankUp();

  Canvas& canvas_;
  ShapeCache& shapes_;
  TextCache& text_;
  const Wording& say_;
  const Letterbox& box_;
  const content::MainScene& main_;
  const platform::session::OnlineBoards& boards_;
  double time_;
  engine::Screen screen_;
  UiMotion motion_;
  ScorePop scorePop_;  // after the motion, whose level-up it swells with
  ScreenStyles styles_;
  OptionsPainter options_;
};

}  // namespace desktop::render
