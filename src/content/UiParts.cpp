/*
 * Builds the pieces of a screen as children of a given parent and returns a reference to the part
 * the caller goes on to set up. Text, pictures, buttons and toggles all start from Placed, which
 * gives the new object its RectLayout; the later steps that look that layout up rely on this.
 * Panel goes straight to Child and adds no layout itself.
 */
#include "content/UiParts.hpp"

#include "content/SceneParts.hpp"
#include "engine/ui/RectLayout.hpp"

namespace content {

engine::GameObject& Panel(engine::Scene& scene, engine::GameObject& parent, std::string name, bool active) {
  auto& panel = Child(scene, parent, std::move(name));
  panel.SetActive(active);
  return panel;
}

engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect) {
  auto& object = Child(scene, parent, std::move(name));
  auto& layout = object.AddComponent<engine::RectLayout>();
  layout.x = rect.x;
  layout.y = rect.y;
  layout.width = rect.width;
  layout.height = rect.height;
  return object;
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect, std::string text) {
  auto& label = Placed(scene, parent, std::move(name), rect).AddComponent<engine::Text>();
  label.text = std::move(text);
  return label;
}

engine::Image& Picture(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect,
                       std::string sprite) {
  auto& image = Placed(scene, parent, std::move(name), rect).AddComponent<engine::Image>();
  image.sprite = {std::move(sprite), std::nullopt};
  return image;
}

engine::Button& ButtonAt(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect,
                         const std::string& caption) {
  auto& object = Placed(scene, parent, std::move(name), rect);
  // Placed has just added the layout, so the lookup's result is used without a null check.
  object.GetComponent<engine::RectLayout>()->fingerSized = true;
  object.AddComponent<engine::Text>().text = caption;
  // Only the button is returned; the caption is reached through the object they share.
  return object.AddComponent<engine::Button>();
}

engine::Toggle& ToggleAt(engine::Scene& scene, engine::GameObject& parent, std::string name, Rect rect) {
  auto& object = Placed(scene, parent, std::move(name), rect);
  object.GetComponent<engine::RectLayout>()->fingerSized = true;
  return object.AddComponent<engine::Toggle>();
}

// The component's object must already carry a RectLayout, as those made through Placed do, because
// the lookup is dereferenced directly.
void OnWideScreens(engine::Component& placed, Rect rect) {
  placed.gameObject().GetComponent<engine::RectLayout>()->wide = engine::Rect{rect.x, rect.y, rect.width, rect.height};
}

}  // namespace content
