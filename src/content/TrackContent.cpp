/*
 * Builds the scene objects of the running track: templates for the squares and the star burst, the
 * two lanes, and the pool entries that tie them together. Each square is a collider with one child
 * per part, and a face sign of +1 or -1 mirrors the parts vertically, so one set of builders
 * serves both lanes. The templates sit under an inactive parent and the track itself starts
 * hidden. An ObjectPool has to be in the scene before the build runs, because the entries are
 * appended to it at the end.
 */
#include "content/SceneParts.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/DurationDeactive.hpp"
#include "game/track/MapController.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"

namespace content {
namespace {

// A square is a pillar reaching from its face as far again past its centre.
constexpr float kHalfHeight = game::track_geometry::kSquareFace;
constexpr engine::Vector2 kSquareSize{game::track_geometry::kSquareWidth, 2.0f * kHalfHeight};

void Sprite(engine::GameObject& object, const std::string& name, engine::Vector2 size, int order = 0) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = {name, size};
  renderer.sortingOrder = order;
}

// The parts of a square. `face` is +1 for the bottom lane (face up, towards the middle) and -1
// for the top lane.
void Face(engine::Scene& scene, engine::GameObject& square, float face) {
  // The strip is 0.3 high and its centre is set back by half of that, 0.15, so its outer edge
  // lines up with the pillar's end in either lane.
  auto& top = Child(scene, square, "Face", {0.0f, face * (kHalfHeight - 0.15f), 0.0f});
  Sprite(top, "square-face", {kSquareSize.x, 0.3f}, 2);
  top.AddComponent<engine::SpriteEffect>().effect = game::CreateMap::kRainbowPlasma;
  auto& lightning = top.AddComponent<engine::SpriteEffect>();
  lightning.effect = game::CreateMap::kLightning;
  lightning.SetEnabled(false);
}

// `side` is +1 towards the next square, -1 towards the previous one.
void EdgeMark(engine::Scene& scene, engine::GameObject& square, const char* name, float side, float face) {
  // The offsets take off half the mark's own size, 0.06 of 0.12 across and 0.3 of 0.6 up, which
  // tucks it into the corner of the square without sticking out.
  auto& mark = Child(scene, square, name, {side * (kSquareSize.x * 0.5f - 0.06f), face * (kHalfHeight - 0.3f), 0.0f});
  Sprite(mark, "edge-mark", {0.12f, 0.6f}, 3);
  mark.SetActive(false);
}

void Selection(engine::Scene& scene, engine::GameObject& square, float face) {
  auto& selection = Child(scene, square, "Selection", {0.0f, face * kHalfHeight, 0.0f});
  auto& burst = selection.AddComponent<engine::ParticleSystem>();
  burst.playOnAwake = true;
  burst.startColorMin = game::CreateMap::kSelectedColor;
  burst.startColorMax = engine::Color::white;
  selection.SetActive(false);
}

void Diamond(engine::Scene& scene, engine::GameObject& square, float face) {
  // The centre is 0.9 beyond the face and the sprite reaches 0.3 back from it, which leaves a gap
  // of 0.6 between the square and the diamond.
  auto& diamond = Child(scene, square, "Diamond", {0.0f, face * (kHalfHeight + 0.9f), 0.0f});
  diamond.tag = "Coin";
  auto& pickup = diamond.AddComponent<engine::BoxCollider2D>();
  pickup.SetSize({0.6f, 0.6f});
  pickup.isTrigger = true;
  Sprite(diamond, "diamond", {0.6f, 0.6f}, 4);
  diamond.SetActive(false);
}

// Each case adds exactly one child, and there is no default: a listed part without a case here
// would add none and shift the index of the parts after it. The pillar needs no face sign because
// it has no offset.
void AddPart(engine::Scene& scene, engine::GameObject& square, game::SquarePart part, float face) {
  switch (part) {
    case game::SquarePart::Face:
      return Face(scene, square, face);
    case game::SquarePart::Pillar:
      return Sprite(Child(scene, square, "Pillar"), "square-pillar", kSquareSize, 1);
    case game::SquarePart::MarkNext:
      return EdgeMark(scene, square, "MarkNext", 1.0f, face);
    case game::SquarePart::MarkPrevious:
      return EdgeMark(scene, square, "MarkPrevious", -1.0f, face);
    case game::SquarePart::Selection:
      return Selection(scene, square, face);
    case game::SquarePart::Diamond:
      return Diamond(scene, square, face);
  }
}

// Its children are built in the order of their roles, so each lands at the index the game reads.
engine::GameObject& SquareTemplate(engine::Scene& scene, engine::GameObject& parent, const std::string& tag,
                                   float face) {
  auto& square = Child(scene, parent, tag == "WallBot" ? "SquareBot" : "SquareTop");
  square.tag = tag;
  square.layer = scene.layers().NameToLayer("Wall");
  square.AddComponent<engine::BoxCollider2D>().SetSize(kSquareSize);
  for (const game::SquarePart part : game::kSquareParts) AddPart(scene, square, part, face);
  return square;
}

}  // namespace

void BuildTrack(engine::Scene& scene, MainScene& out, TrackSize size) {
  auto& templates = scene.CreateObject("Templates");
  templates.SetActive(false);
  auto& bottomSquare = SquareTemplate(scene, templates, "WallBot", 1.0f);
  auto& topSquare = SquareTemplate(scene, templates, "WallTop", -1.0f);
  auto& starBurst = Child(scene, templates, "StarBurst");
  auto& sparkle = starBurst.AddComponent<engine::ParticleSystem>();
  sparkle.playOnAwake = true;
  sparkle.startColorMin = {0.55f, 0.9f, 1.0f, 1.0f};
  sparkle.startColorMax = engine::Color::white;
  starBurst.AddComponent<game::DurationDeactive>().timeDeactive = 0.6f;

  // Shown when the play control starts a run; its first active frame lays out the track.
  out.track = &scene.CreateObject("Track");
  // Hidden before the map components are added, so the lanes and the square count below are in
  // place before the first active frame uses them.
  out.track->SetActive(false);
  auto& mapBot = Child(scene, *out.track, "MapBot");
  auto& mapTop = Child(scene, *out.track, "MapTop");
  out.createMap = &out.track->AddComponent<game::CreateMap>();
  out.createMap->maps = {&mapBot.transform(), &mapTop.transform()};
  out.createMap->countSquare = size.squaresPerLane;
  out.track->AddComponent<game::MapController>();

  auto& effects = scene.CreateObject("Effects");
  auto& pool = *scene.FindFirstComponent<game::ObjectPool>();
  // Read back from the map so that the pools and the layout use the same number: 20 squares per
  // lane gives two pools of 20, 40 squares in all.
  const int32_t columns = out.createMap->countSquare;  // one pooled square per laid-out column
  // The entries hold the addresses of the templates and of the transforms, so those objects have
  // to outlive the pool's use of them.
  pool.pools.push_back({"SquareBot", columns, &bottomSquare, &mapBot.transform()});
  pool.pools.push_back({"SquareTop", columns, &topSquare, &mapTop.transform()});
  pool.pools.push_back({"StarBurst", 6, &starBurst, &effects.transform()});
}

}  // namespace content
