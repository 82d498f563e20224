#pragma once

#include <string_view>

#include "engine/ui/Selectable.hpp"
#include "engine/util/CallbackList.hpp"

namespace engine {

// An on/off control. Listeners hear only real changes, whether pressed or set by the game.
class Toggle : public Cloneable<Toggle, Selectable> {
 public:
  static constexpr std::string_view kClassName = "Toggle";
  CallbackList<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);

 protected:
  void OnPress() override { SetIsOn(!isOn_); }

 private:
  bool isOn_ = false;
};

}  // namespace engine
