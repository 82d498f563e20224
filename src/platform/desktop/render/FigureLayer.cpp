#include "platform/desktop/render/FigureLayer.hpp"

#include <algorithm>

#include "engine/object/GameObject.hpp"
#include "game/ui/UIFinish.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/DeathImpact.hpp"
#include "platform/desktop/render/FigurePainter.hpp"
#include "platform/desktop/render/JumpStreak.hpp"
#include "platform/desktop/render/Stamp.hpp"

namespace desktop::render {
namespace {

// The figure's feet to the middle of its body, in world units along its up.
constexpr float kBodyHeight = 0.45f;
// The figure's width in world units, which the streak is as wide as.
constexpr float kBodyWidth = 0.8f;

}  // namespace

bool FigureLayer::Offered() const {
  const game::UIFinish* finish = main_.uiFinish;
  const engine::GameObject* offer = finish ? finish->secondChange.Get() : nullptr;
  return offer && offer->activeInHierarchy();
}

void FigureLayer::DrawInWorld() {
  canvas_.SetLook({});
  canvas_.SetClip(&view_.frame());
  Streak();
  if (!Offered()) Figure(true);
  canvas_.SetClip(nullptr);
}

void FigureLayer::DrawOverScreens() {
  if (!Offered()) return;
  const auto centre = FigurePainter::BodyCentre(main_, view_);
  if (!centre) return;
  // A pool of light to stand the figure off whatever of the offer lies under it.
  const float unit = view_.pixelsPerUnit();
  canvas_.SetLook({});
  canvas_.SetClip(&view_.frame());
  canvas_.SetBlend(Canvas::Blend::Add);
  Stamp::Glow(canvas_, shapes_, *centre, {0.7f * unit, 0.7f * unit}, Rgb(0xFFE6B0, 0.35f), Rgb(0xFFE6B0, 0.0f));
  Stamp::Ring(canvas_, shapes_, *centre, 0.62f * unit, std::max(1.0f, 0.05f * unit), Rgb(0xFFE6B0, 0.5f));
  canvas_.SetBlend(Canvas::Blend::Normal);
  Figure(false);
  canvas_.SetClip(nullptr);
}

void FigureLayer::Figure(bool withTrail) {
  const auto impact = DeathImpact::Of(main_, reducedMotion_);
  const float unit = view_.pixelsPerUnit();
  const engine::Vector2 shake = impact ? impact->Shake(unit) : engine::Vector2{};
  FigurePainter(canvas_, shapes_, view_, main_, time_).Draw(shake, impact ? impact->Whiten() : 0.0f, withTrail);
  if (const auto centre = FigurePainter::BodyCentre(main_, view_); impact && centre) {
    impact->Draw(canvas_, shapes_, *centre + shake, unit, view_.frame());
  }
}

void FigureLayer::Streak() {
  const auto& jump = moments_.jump;
  const auto centre = FigurePainter::BodyCentre(main_, view_);
  if (!jump || !centre || !main_.player) return;
  // It took off from the other lane, where its body stood the other way up.
  const engine::Vector2 up = main_.player->transform().up().XY();
  const engine::Vector2 from = view_.ToScreen(jump->from - up * kBodyHeight);
  JumpStreak::Draw(canvas_, shapes_, from, *centre, kBodyWidth * view_.pixelsPerUnit(), jump->age);
}

}  // namespace desktop::render
