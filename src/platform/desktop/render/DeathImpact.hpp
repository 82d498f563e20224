#pragma once

#include <optional>

#include "content/MainScene.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/ShapeCache.hpp"

namespace desktop::render {

// The first moments of a death, timed by the figure's "Die" state in game time: the figure flashes
// white, shakes for a moment and throws out a burst of sparks with a ring of light. Reduced motion
// keeps the figure still, throws fewer sparks and lets the one flash rise and fall slowly, with no
// flash of the whole frame. Only the drawing moves; the figure stays where the game put it.
class DeathImpact {
 public:
  // Nullopt unless the figure is dying and the moment is not over.
  static std::optional<DeathImpact> Of(const content::MainScene& main, bool reducedMotion);

  // How far the figure is drawn from where it is, in pixels; `unit` is the pixels of a world unit.
  engine::Vector2 Shake(float unit) const;
  // How far the figure is washed towards white, 0 to 1.
  float Whiten() const;
  // The flash over the world's `frame`, the ring and the sparks around the figure's `centre`.
  void Draw(Canvas& canvas, ShapeCache& shapes, engine::Vector2 centre, float unit, const engine::Rect& frame) const;

  // How long the moment lasts at most, in game seconds from the death.
  static constexpr float kSeconds = 0.5f;

 private:
  DeathImpact(float seconds, bool reducedMotion) : seconds_(seconds), reducedMotion_(reducedMotion) {}

  float seconds_;
  bool reducedMotion_;
};

}  // namespace desktop::render
