#pragma once

#include "content/MainScene.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/RunMoments.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/WorldView.hpp"

namespace desktop::render {

// The figure and what happens to it: the streak of a jump, the flash, shake and burst of a death,
// and, while the second chance is offered, the figure again over the offer so the player still
// sees it there.
class FigureLayer {
 public:
  FigureLayer(Canvas& canvas, ShapeCache& shapes, const WorldView& view, const content::MainScene& main,
              const RunMoments& moments, bool reducedMotion, double time)
      : canvas_(canvas),
        shapes_(shapes),
        view_(view),
        main_(main),
        moments_(moments),
        reducedMotion_(reducedMotion),
        time_(time) {}

  // Over the track, in the world's frame.
  void DrawInWorld();
  // Over the screens.
  void DrawOverScreens();

 private:
  bool Offered() const;
  void Streak();
  // The figure, shaken and flashed while it dies, with the death's burst.
  void Figure(bool withTrail);

  Canvas& canvas_;
  ShapeCache& shapes_;
  const WorldView& view_;
  const content::MainScene& main_;
  const RunMoments& moments_;
  bool reducedMotion_;
  double time_;
};

}  // namespace desktop::render
