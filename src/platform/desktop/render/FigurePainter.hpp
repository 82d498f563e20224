#pragma once

#include <optional>

#include "content/MainScene.hpp"
#include "engine/math/Vector.hpp"
#include "engine/object/GameObject.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/WorldView.hpp"

namespace desktop::render {

// The figure as the main camera sees it, with its trail, drawn where the world is or again over a
// screen that covers it.
class FigurePainter {
 public:
  FigurePainter(Canvas& canvas, ShapeCache& shapes, const WorldView& view, const content::MainScene& main, double time)
      : canvas_(canvas), shapes_(shapes), view_(view), main_(main), time_(time) {}

  // `shift` moves the drawing (never the figure) by screen pixels; `whiten` (0 to 1) washes it
  // towards white.
  void Draw(engine::Vector2 shift = {}, float whiten = 0.0f, bool withTrail = true);

  // The middle of the figure's body on the screen, when it is shown.
  static std::optional<engine::Vector2> BodyCentre(const content::MainScene& main, const WorldView& view);

 private:
  void Trail(const engine::GameObject& trail, engine::Vector2 shift);

  Canvas& canvas_;
  ShapeCache& shapes_;
  const WorldView& view_;
  const content::MainScene& main_;
  double time_;
};

}  // namespace desktop::render
