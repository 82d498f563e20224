#pragma once

#include <string_view>

#include "engine/ui/Selectable.hpp"
#include "engine/util/CallbackList.hpp"

namespace engine {

// A control that calls its click list when pressed.
class Button : public Cloneable<Button, Selectable> {
 public:
  static constexpr std::string_view kClassName = "Button";
  CallbackList<> onClick;

 protected:
  void OnPress() override { onClick.Invoke(); }
};

}  // namespace engine
