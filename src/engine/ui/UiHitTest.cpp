#include "engine/ui/UiHitTest.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {
namespace {

// Calls `visit` with each control of an active object whose rectangle covers the point.
template <class Visit>
void ForEachControlUnder(const GameObject& object, const Screen& screen, Vector2 point, Visit& visit) {
  if (!object.activeSelf()) return;
  auto* control = object.GetComponent<Selectable>();
  auto* layout = object.GetComponent<RectLayout>();
  if (control && layout && layout->enabled() && layout->ScreenRect(screen).Contains(point)) visit(*control);
  for (int i = 0; i < object.transform().childCount(); ++i) {
    ForEachControlUnder(object.transform().GetChild(i).gameObject(), screen, point, visit);
  }
}

template <class Visit>
void ForEachControlUnder(Scene& scene, Vector2 point, Visit visit) {
  for (const GameObject* root : scene.RootObjects()) ForEachControlUnder(*root, scene.screen(), point, visit);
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
