#pragma once

#include <algorithm>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A picture on the screen, laid out by the object's RectLayout. A fill below 1 draws only that
// share of it (bars and radial timers).
class Image : public Cloneable<Image> {
 public:
  static constexpr std::string_view kClassName = "Image";
  Sprite sprite;
  Color color = Color::white;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
