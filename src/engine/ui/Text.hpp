#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// A line of text on the screen, laid out by the object's RectLayout.
class Text : public Cloneable<Text> {
 public:
  static constexpr std::string_view kClassName = "Text";
  std::string text;
  Color color = Color::white;
};

}  // namespace engine
