#pragma once

#include <array>

#include "engine/object/GameObject.hpp"
#include "engine/object/Transform.hpp"

namespace game {

// The roles of a square's children. The first five are children 0 to 4; the diamond is the last
// child, however many decorations the scene data puts between the selection and it.
enum class SquarePart : int {
  Face = 0,          // its colour and shader effects show the selection
  Pillar = 1,        // the square's body, only drawn
  MarkNext = 2,      // edge mark towards the next square
  MarkPrevious = 3,  // edge mark towards the previous square
  Selection = 4,     // the effect restarted each time the square is selected
  Diamond,
};

// Every part, in the order the scene data builds a square's children.
inline constexpr std::array<SquarePart, 6> kSquareParts{
    SquarePart::Face,         SquarePart::Pillar,    SquarePart::MarkNext,
    SquarePart::MarkPrevious, SquarePart::Selection, SquarePart::Diamond,
};

// Whether the square has a child for every role (the track's squares do; anything else on a lane
// is not a square to read).
inline bool HasAllParts(const engine::Transform& square) {
  return square.childCount() >= static_cast<int>(kSquareParts.size());
}

// A square's child by its role.
inline engine::GameObject& PartOf(const engine::Transform& square, SquarePart part) {
  const int index = part == SquarePart::Diamond ? square.childCount() - 1 : static_cast<int>(part);
  return square.GetChild(index).gameObject();
}

}  // namespace game
