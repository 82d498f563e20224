#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// A line of text on the screen, laid out by the object's RectLayout. The platform words it: `text`
// names what to say (or is said as it is), `args` fill its blanks.
class Text : public Cloneable<Text> {
 public:
  static constexpr std::string_view kClassName = "Text";
  std::string text;
  std::vector<std::string> args;
  Color color = Color::white;
};

}  // namespace engine
