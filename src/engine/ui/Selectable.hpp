#pragma once

#include <cstdint>

#include "engine/object/Component.hpp"

namespace engine {

// An on-screen control the player can press: a Button or a Toggle.
class Selectable : public Component {
 public:
  bool interactable = true;

  // Takes a press only while interactable and enabled on an active object; the pressed control
  // becomes the scene's selected object.
  void Press();
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  // The scene's frame when it last took a press, 0 before any: what a screen answers a press
  // with is drawn from it.
  uint64_t pressedFrame() const { return pressedFrame_; }
  // Grows with every control added to a scene, so later controls are drawn (and hit) on top.
  uint64_t stackingOrder() const { return stackingOrder_; }

 protected:
  virtual void OnPress() = 0;
  void OnAttach() override;
  void OnDetach() override;

 private:
  uint64_t stackingOrder_ = 0;
  uint64_t pressedFrame_ = 0;
};

}  // namespace engine
