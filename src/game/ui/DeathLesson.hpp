#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/DeathCause.hpp"

namespace game {

class PlayerController;

// One line on a card that ends a life: why it ended and what would have saved it, with the
// lesson's glove showing the gesture. Shown for a player's first deaths only; it reads the cause
// each time its card comes up.
class DeathLesson : public engine::Cloneable<DeathLesson> {
 public:
  static constexpr std::string_view kClassName = "DeathLesson";
  // Scene values.
  engine::Ref<PlayerController> playerController;
  engine::Ref<engine::Text> line;
  engine::Ref<engine::Image> glove;

  // The line and the glove's lesson for a cause; empty for none.
  static const char* LineFor(DeathCause cause);
  static const char* GloveFor(DeathCause cause);

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void OnEnable() override;
};

}  // namespace game
