#include "game/track/DurationDeactive.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace game {

void DurationDeactive::DeactiveOb() {
  if (!gameObject().activeInHierarchy()) return;
  startTime += scene().deltaTime();
  if (startTime < timeDeactive) return;
  gameObject().SetActive(false);
  startTime = 0.0f;  // the next activation runs the full time again
}

}  // namespace game
