/*
 * Fills in and shows, or hides, the explanation of a death whenever its object is enabled. The
 * cause comes from the player and the limit on how often to explain from the settings, so both
 * must be up to date before the card is switched on.
 */
#include "game/ui/DeathLesson.hpp"

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/DeathLessons.hpp"

namespace game {

const char* DeathLesson::LineFor(DeathCause cause) {
  switch (cause) {
    case DeathCause::Gap:
      return "lesson.gap";
    case DeathCause::SquareHigher:
      return "lesson.higher";
    case DeathCause::SquareLower:
      return "lesson.lower";
    case DeathCause::None:
      break;
  }
  return "";
}

// The tutorial's own gloves, so the card shows the gesture the lesson taught.
const char* DeathLesson::GloveFor(DeathCause cause) {
  switch (cause) {
    case DeathCause::Gap:
      return "lesson-jump";
    case DeathCause::SquareHigher:
      return "lesson-step-up";
    case DeathCause::SquareLower:
      return "lesson-step-down";
    case DeathCause::None:
      break;
  }
  return "";
}

void DeathLesson::OnEnable() {
  const DeathCause cause = playerController->deathCause;
  // The count already includes this death: at 10 the lesson still shows, at 11 it stays hidden.
  const bool shown = cause != DeathCause::None && DeathLessons::Explains(scene().settings());
  line->text = shown ? LineFor(cause) : "";
  // Set even when the glove is about to be hidden, so no earlier cause's sprite name is left
  // behind.
  glove->sprite.name = GloveFor(cause);
  line->gameObject().SetActive(shown);
  glove->gameObject().SetActive(shown);
}

void DeathLesson::VisitRefs(engine::RefVisitor& refs) {
  refs("playerController", playerController);
  refs("line", line);
  refs("glove", glove);
}

}  // namespace game
