#pragma once

#include <optional>

#include "content/MainScene.hpp"
#include "engine/object/GameObject.hpp"

namespace desktop::render {

// The selected square as the player sees it: the square the figure stands over. The game moves
// the selection to a new column a frame or two after the figure is drawn over it: it judges the
// column in the figure's step, before the figure moves on that frame, and its ray under the figure
// can slip through the narrow gap between two squares. So the next square of the figure's lane,
// once the figure stands over it and level with the square the game still selects (the figure
// lives on to arrive there), is drawn selected at once, and the one behind it as the game will
// leave it. A jump needs none of this: the game selects the square landed on in the jump's frame.
class LeadingSelection {
 public:
  explicit LeadingSelection(const content::MainScene& main);

  // True to draw the square selected, false to draw it deselected, nullopt to draw it as it is.
  std::optional<bool> Override(const engine::GameObject& square) const;

 private:
  const engine::GameObject* ahead_ = nullptr;
  const engine::GameObject* behind_ = nullptr;
};

}  // namespace desktop::render
