#include "game/ui/OutLine2D.hpp"

#include "engine/object/Transform.hpp"

namespace game {
namespace {

constexpr float kSameScale = 1e-10f;  // squared distance below which the outer shape has not changed

float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void OutLine2D::Start() { lastLocalScale = transform().GetChild(0).localScale; }

// Measured against the first frame's scale, so once the outer shape has changed the inner one
// follows it every frame until it is back at that scale.
void OutLine2D::Update() {
  const engine::Vector3 outer = transform().GetChild(0).localScale;
  if (SquaredDistance(outer, lastLocalScale) < kSameScale) return;
  transform().GetChild(1).SetLocalScale(outer - engine::Vector3{outLine, outLine, outLine});
}

}  // namespace game
