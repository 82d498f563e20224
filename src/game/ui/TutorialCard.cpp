/*
 * Shows exactly one of two objects whenever the component is enabled, reading the settings afresh
 * so that gestures learned since the last time count.
 */
#include "game/ui/TutorialCard.hpp"

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "game/ui/GestureLessons.hpp"

namespace game {

void TutorialCard::OnEnable() {
  const bool learned = GestureLessons::AllLearned(scene().settings());
  lessons->SetActive(!learned);
  reminder->SetActive(learned);
}

void TutorialCard::VisitRefs(engine::RefVisitor& refs) {
  refs("lessons", lessons);
  refs("reminder", reminder);
}

}  // namespace game
