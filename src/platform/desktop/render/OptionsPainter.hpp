#pragma once

#include "content/MainScene.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/Wording.hpp"

namespace desktop::render {

// The settings' own controls: the title's gear, the volume steps and levels and the on/off
// switches. The panel's card, names, percents and back control are drawn as every screen's are.
class OptionsPainter {
 public:
  // `unit` is the output pixels of one reference pixel.
  OptionsPainter(Canvas& canvas, ShapeCache& shapes, TextCache& text, const Wording& say,
                 const content::MainScene& main, float unit)
      : canvas_(canvas), shapes_(shapes), text_(text), say_(say), main_(main), unit_(unit) {}

  // Paints the object and says so when it is one of the settings' own controls; false leaves it to
  // the screens' painter.
  bool Paint(const engine::GameObject& object, const engine::Rect& rect);

  static void Gear(Canvas& canvas, const engine::Rect& box, engine::Color tint);
  // A track with a knob at the right when on, and the word ON or OFF: what it says does not rest on
  // its colour alone.
  static void Switch(Canvas& canvas, TextCache& text, const Wording& say, const engine::Rect& box, bool on,
                     engine::Color tint);
  // A round button with a minus, or a plus, drawn as bars that read at any size.
  static void Step(Canvas& canvas, ShapeCache& shapes, const engine::Rect& box, float unit, bool up, float alpha);
  // A bar filled as far as `share` goes.
  static void Level(Canvas& canvas, const engine::Rect& box, float share, engine::Color tint);

 private:
  bool IsSwitch(const engine::GameObject& object) const;

  Canvas& canvas_;
  ShapeCache& shapes_;
  TextCache& text_;
  const Wording& say_;
  const content::MainScene& main_;
  float unit_;
};

}  // namespace desktop::render
