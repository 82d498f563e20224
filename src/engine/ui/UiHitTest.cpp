#include "engine/ui/UiHitTest.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiControls.hpp"

namespace engine {
namespace {

// Calls `visit` with each control on an active object whose enabled layout covers the point.
// An object counts with its first control only. Each control has its own stacking order, so the
// order of the visits changes nothing that is found.
template <class Visit>
void ForEachControlUnder(Scene& scene, Vector2 point, Visit visit) {
  for (Selectable* control : scene.controls().all()) {
    const GameObject& object = control->gameObject();
    if (!object.activeInHierarchy()) continue;
    auto* layout = object.GetComponent<RectLayout>();
    if (!layout || !layout->enabled() || !layout->ScreenRect(scene.screen()).Contains(point)) continue;
    if (object.GetComponent<Selectable>() == control) visit(*control);
  }
}

}  // namespace

Selectable* UiHitTest::TopmostControl(Scene& scene, Vector2 point) {
  Selectable* topmost = nullptr;
  ForEachControlUnder(scene, point, [&](Selectable& control) {
    if (!control.IsInteractable()) return;
    if (!topmost || control.stackingOrder() > topmost->stackingOrder()) topmost = &control;
  });
  return topmost;
}

bool UiHitTest::AnyControlCovers(Scene& scene, Vector2 point) {
  bool covered = false;
  ForEachControlUnder(scene, point, [&](Selectable& control) { covered = covered || control.enabled(); });
  return covered;
}

}  // namespace engine
