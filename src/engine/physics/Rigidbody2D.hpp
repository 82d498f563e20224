#pragma once

#include <string_view>

#include "engine/object/Component.hpp"

namespace engine {

// Marks an object, and the colliders of its children, as a body. Nothing integrates forces: the
// game moves bodies by setting positions. A body is what lets triggers notice a collider.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
 public:
  static constexpr std::string_view kClassName = "Rigidbody2D";
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType = BodyType::Dynamic;
  // A body taken out of the simulation takes its colliders out of trigger contacts with it.
  bool simulated = true;

 protected:
  void OnAttach() final;
  void OnDetach() final;
};

}  // namespace engine
