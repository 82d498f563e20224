#pragma once

#include "content/MainScene.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/LeadingSelection.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/WorldView.hpp"

namespace desktop::render {

// The world through the main camera: the sky and its effect, both lanes of squares and the bursts
// of picked-up diamonds; the figure is drawn over them by FigurePainter. Only objects active in the
// scene are drawn, and nothing here writes to the scene.
class WorldPainter {
 public:
  WorldPainter(Canvas& canvas, ShapeCache& shapes, const WorldView& view, const content::MainScene& main, double time,
               const game::PlayerOptions& options)
      : canvas_(canvas), shapes_(shapes), view_(view), main_(main), selection_(main), time_(time), options_(options) {}

  // `output` is the whole picture; what of it lies beside the view gets the sky, dimmed.
  void Draw(const engine::Scene& scene, const engine::Rect& output);

 private:
  // Which of the sky's pictures and effects the scene shows, and its tint.
  struct SkyShown {
    int picture;
    int effect;  // none: -1
    engine::Color tint;
  };
  SkyShown ShownSky() const;
  void Beside(const engine::Rect& output);
  void Sky();
  void Track();
  void Square(const engine::GameObject& square, bool topLane, int pass);
  void StarBursts(const engine::Scene& scene);
  // Whether anything within `reach` world units either side of `worldX` can be in the frame.
  bool InView(float worldX, float reach) const;

  Canvas& canvas_;
  ShapeCache& shapes_;
  const WorldView& view_;
  const content::MainScene& main_;
  LeadingSelection selection_;
  double time_;
  const game::PlayerOptions& options_;
};

}  // namespace desktop::render
