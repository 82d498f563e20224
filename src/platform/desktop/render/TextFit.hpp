#pragma once

#include "engine/ui/Rect.hpp"

namespace desktop::render {

// The room a box leaves its text: a margin clear of every edge, wider at the sides so a caption
// keeps off a pill's round ends and a round button's curve. Every labelled control sets its text
// in its room, and TextCache makes a line smaller when it would not fit there, so no text ever
// touches the edges of its box.
engine::Rect TextRoom(const engine::Rect& box);

}  // namespace desktop::render
