#include "platform/desktop/render/WorldPainter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/DurationDeactive.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/EffectManager.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/BackgroundArt.hpp"
#include "platform/desktop/render/SelectionMark.hpp"
#include "platform/desktop/render/SpriteName.hpp"
#include "platform/desktop/render/SpriteSize.hpp"
#include "platform/desktop/render/TrackArt.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using game::SquarePart;

// A square is drawn in passes, so no pillar covers a neighbour's face or diamond.
enum Pass { kPillars, kFaces, kMarks, kBursts, kDiamonds, kPasses };

// How far in world units from a square's centre its parts can reach sideways: its face and edge
// marks, and the sparks flying off a selected face.
constexpr float kSquareReach = 2.5f;
// And from a picked-up diamond, its burst of stars.
constexpr float kBurstReach = 1.5f;

bool Shown(const GameObject& object) { return object.activeInHierarchy(); }

// Null covers a missing sprite, a disabled one and an inactive object alike, so callers need a
// single test before they use its colour or size.
const engine::SpriteRenderer* Drawn(const GameObject& object) {
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  return sprite && sprite->enabled() && Shown(object) ? sprite : nullptr;
}

// The sprite's box in world units; a sprite without a size is a unit square.
bool EffectShown(const GameObject& face, const char* name) {
  for (const auto& component : face.components()) {
    // Other kinds of component fail the cast and are passed over. The first effect with this name
    // settles the answer, even when it is disabled.
    const auto* effect = dynamic_cast<const engine::SpriteEffect*>(component.get());
    if (effect && effect->effect == name) return effect->enabled();
  }
  return false;
}

}  // namespace

void WorldPainter::Draw(const engine::Scene& scene, const Rect& output) {
  canvas_.SetLook({});
  if (!(view_.frame() == output)) Beside(output);
  canvas_.SetClip(&view_.frame());
  Sky();
  Track();
  StarBursts(scene);
  canvas_.SetClip(nullptr);
}

// The view's own sky enlarged to cover the whole picture and dimmed, so the view stands out; no
// square is drawn there, since every screen is shown as much of the track as the widest view.
void WorldPainter::Beside(const Rect& output) {
  const SkyShown sky = ShownSky();
  BackgroundArt::Cover(canvas_, shapes_, view_.frame(), output, sky.picture, sky.effect, sky.tint);
  canvas_.FillRect(output, Rgb(0x05030F, 0.6f));
}

WorldPainter::SkyShown WorldPainter::ShownSky() const {
  const game::EffectManager* effects = main_.effectManager;
  const engine::SpriteRenderer* sky = effects && effects->bg ? Drawn(effects->bg->gameObject()) : nullptr;
  SkyShown shown{sky ? SpriteIndex(sky->sprite.name, "background-").value_or(0) : 0, -1,
                 sky ? sky->color : Color::white};
  for (size_t i = 0; effects && i < effects->effectBG.size(); ++i) {
    const GameObject* effect = effects->effectBG[i].Get();
    if (effect && Shown(*effect)) shown.effect = static_cast<int>(i);
  }
  return shown;
}

void WorldPainter::Sky() {
  const SkyShown sky = ShownSky();
  BackgroundArt::Draw(canvas_, shapes_, view_.frame(), sky.picture, sky.effect, sky.tint, time_);
  // High contrast pushes the sky back to near black, moon and rays too: even white under the veil
  // stays below 4 % luminance, so the faces, the marks, the diamonds and the figure stand out from
  // any sky by 3:1 or more.
  if (options_.highContrast) canvas_.FillRect(view_.frame(), Rgb(0x05030F, 0.8f));
}

void WorldPainter::Track() {
  if (!main_.createMap || !main_.track || !Shown(*main_.track)) return;
  std::vector<std::pair<const GameObject*, bool>> squares;
  for (size_t lane = 0; lane < main_.createMap->maps.size(); ++lane) {
    const engine::Transform* map = main_.createMap->maps[lane].Get();
    if (!map) continue;
    for (int i = 0; i < map->childCount(); ++i) {
      const GameObject& square = map->GetChild(i).gameObject();
      // The parts are checked here because Square takes each one by reference, with no test for a
      // missing part. Culling at this point also spares all the passes from squares out of view.
      if (Shown(square) && game::HasAllParts(square.transform()) &&
          InView(square.transform().position().x, kSquareReach)) {
        squares.emplace_back(&square, lane == 1);
      }
    }
  }
  // Passes are the outer loop: with squares outermost, a later square's pillar would be painted
  // over an earlier one's face.
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const auto& [square, topLane] : squares) Square(*square, topLane, pass);
  }
}

void WorldPainter::Square(const GameObject& square, bool topLane, int pass) {
  const float unit = view_.pixelsPerUnit();
  const GameObject& face = game::PartOf(square.transform(), SquarePart::Face);
  const bool faceUp = face.transform().position().y >= square.transform().position().y;
  const auto box = [&](const GameObject& part, const engine::SpriteRenderer& sprite) {
    return view_.ToScreen(part.transform().position().XY(), WorldSize(part, sprite));
  };
  const std::optional<bool> early = selection_.Override(square);
  switch (pass) {
    case kPillars: {
      const GameObject& pillar = game::PartOf(square.transform(), SquarePart::Pillar);
      if (const auto* sprite = Drawn(pillar)) {
        TrackArt::Pillar(canvas_, shapes_, box(pillar, *sprite), faceUp, topLane, unit, sprite->color);
      }
      break;
    }
    case kFaces:
      if (const auto* sprite = Drawn(face)) {
        const Color color =
            early ? (*early ? game::CreateMap::kSelectedColor : game::CreateMap::kDeselectedColor) : sprite->color;
        TrackArt::Face(canvas_, shapes_, box(face, *sprite), faceUp, unit, color,
                       early ? !*early : EffectShown(face, game::CreateMap::kRainbowPlasma),
                       early.value_or(EffectShown(face, game::CreateMap::kLightning)), face.transform().position().x,
                       time_, options_.reducedMotion);
      }
      break;
    case kMarks:
      // Marked where the face is drawn selected, so the frame follows a jump as the lightning does.
      if (options_.highContrast && early.value_or(EffectShown(face, game::CreateMap::kLightning))) {
        if (const auto* sprite = Drawn(face)) SelectionMark::HighContrast(canvas_, box(face, *sprite), unit);
      }
      for (const SquarePart part : {SquarePart::MarkNext, SquarePart::MarkPrevious}) {
        const GameObject& mark = game::PartOf(square.transform(), part);
        if (const auto* sprite = Drawn(mark))
          TrackArt::EdgeMark(canvas_, shapes_, box(mark, *sprite), sprite->color, time_, options_.highContrast);
      }
      break;
    case kBursts: {
      const GameObject& selection = game::PartOf(square.transform(), SquarePart::Selection);
      const auto* burst = selection.GetComponent<engine::ParticleSystem>();
      if (burst && early.value_or(Shown(selection) && burst->isPlaying())) {
        TrackArt::SelectionBurst(canvas_, shapes_, view_.ToScreen(selection.transform().position().XY()), faceUp, unit,
                                 burst->startColorMin, burst->startColorMax, time_);
      }
      break;
    }
    default: {
      const GameObject& diamond = game::PartOf(square.transform(), SquarePart::Diamond);
      if (const auto* sprite = Drawn(diamond)) {
        // A gentle bob, each diamond on its own beat.
        const engine::Vector3 at = diamond.transform().position();
        const float bob = 0.06f * std::sin(static_cast<float>(time_) * 3.0f + at.x);
        const Rect rect = view_.ToScreen({at.x, at.y + bob}, WorldSize(diamond, *sprite));
        TrackArt::Diamond(canvas_, shapes_, rect, sprite->color, time_);
      }
      break;
    }
  }
}

void WorldPainter::StarBursts(const engine::Scene& scene) {
  const auto* pool = scene.FindFirstComponent<game::ObjectPool>();
  if (!pool) return;
  for (const game::ElementPool& kind : pool->pools) {
    const engine::Transform* parent = kind.parentObject.Get();
    if (!parent) continue;
    for (int i = 0; i < parent->childCount(); ++i) {
      const GameObject& object = parent->GetChild(i).gameObject();
      const auto* timer = object.GetComponent<game::DurationDeactive>();
      const auto* sparkle = object.GetComponent<engine::ParticleSystem>();
      // Both components are required: the timer gives the burst's progress and the particle system
      // its colours.
      if (!timer || !sparkle || !Shown(object) || !sparkle->isPlaying()) continue;
      if (!InView(object.transform().position().x, kBurstReach)) continue;
      // The share of the timer's span that has passed: 0.2 of 0.5 seconds gives 0.4. A span of
      // zero or less counts as complete, which also avoids dividing by zero.
      const float progress = timer->timeDeactive > 0.0f ? timer->startTime / timer->timeDeactive : 1.0f;
      TrackArt::StarBurst(canvas_, shapes_, view_.ToScreen(object.transform().position().XY()), view_.pixelsPerUnit(),
                          progress, sparkle->startColorMin, sparkle->startColorMax);
    }
  }
}

// Only the horizontal extent is tested, and touching an edge counts as in view. At 50 pixels a
// unit a reach of 2.5 is 125 pixels, so with the frame's left edge at 0 a centre at -100 is kept
// and one at -130 is dropped.
bool WorldPainter::InView(float worldX, float reach) const {
  const float x = view_.ToScreen({worldX, 0.0f}).x;
  const float margin = reach * view_.pixelsPerUnit();
  const Rect& frame = view_.frame();
  return x + margin >= frame.x && x - margin <= frame.x + frame.width;
}

}  // namespace desktop::render
