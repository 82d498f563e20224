#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"

namespace game {

// The tutorial overlay's two faces: the full lesson (a hand showing each gesture, with its words)
// while the player has not yet used all three gestures, a one-line reminder after that. It picks
// one each time the overlay comes up, from what the settings keep.
class TutorialCard : public engine::Cloneable<TutorialCard> {
 public:
  static constexpr std::string_view kClassName = "TutorialCard";
  // Scene values.
  engine::Ref<engine::GameObject> lessons;
  engine::Ref<engine::GameObject> reminder;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void OnEnable() override;
};

}  // namespace game
