#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/Transform.hpp"
#include "engine/render/Screen.hpp"

namespace game {

// Fits the camera to the screen, again whenever the screen changes shape, and follows the figure
// along x.
class CameraController : public engine::Cloneable<CameraController> {
 public:
  static constexpr std::string_view kClassName = "CameraController";
  static constexpr float kReferenceSize = 7.7419353f;  // half-height that shows a 9:16 screen's width
  static constexpr float kReferenceAspect = 0.5625f;

  float speed = 5.0f;
  float offset = -7.0f;
  engine::Ref<engine::Transform> player;
  bool useMultiple = false;

  void MultipleResolution();
  void MoveToPlayer();

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Screen fittedTo_{};
};

}  // namespace game
