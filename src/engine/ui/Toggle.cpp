/*
 * Stores the new state before telling listeners, so isOn() agrees inside them.
 */
#include "engine/ui/Toggle.hpp"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  onValueChanged.Invoke(value);
}

}  // namespace engine
