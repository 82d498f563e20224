#pragma once

#include <string>

#include "engine/object/Component.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// A line of text on the screen, laid out by the object's RectLayout.
class Text : public Cloneable<Text> {
 public:
  std::string text;
  Color color = Color::white;
};

}  // namespace engine
