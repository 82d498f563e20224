/*
 * Keeps one event bus per scene, found through the scene's registry, and passes posted events to
 * the callbacks registered under their id. Instance creates the bus on demand, while Awake
 * registers one that is already in the scene, so whichever comes first holds the place.
 */
#include "game/core/EventDispatcher.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace game {

EventDispatcher& EventDispatcher::Instance(engine::Scene& scene) {
  if (EventDispatcher* live = scene.registry().Get<EventDispatcher>()) return *live;
  engine::GameObject& holder = scene.CreateObject({});
  EventDispatcher& created = holder.AddComponent<EventDispatcher>();
  scene.registry().Set(&created);
  holder.name = "Singleton - EventDispatcher";
  return created;
}

bool EventDispatcher::HasInstance(const engine::Scene& scene) {
  return scene.registry().Get<EventDispatcher>() != nullptr;
}

void EventDispatcher::Awake() {
  EventDispatcher* current = scene().registry().Get<EventDispatcher>();
  // A second bus gives way by destroying its whole object, along with any other components on it.
  if (current && current != this) {
    scene().Destroy(gameObject());
    return;
  }
  scene().registry().Set(this);
}

void EventDispatcher::OnDestroy() {
  // A duplicate being destroyed must not unregister the live bus.
  if (scene().registry().Get<EventDispatcher>() != this) return;
  ClearAllListener();
  scene().registry().Set<EventDispatcher>(nullptr);
}

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  _listeners[eventID].Add(callback);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  const auto found = _listeners.find(eventID);
  if (found == _listeners.end()) return;
  // RemoveListener leaves an emptied list in the map; it is erased here, at the next post of that
  // event.
  if (found->second.Empty()) {
    _listeners.erase(found);
    return;
  }
  found->second.Invoke(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  const auto found = _listeners.find(eventID);
  if (found != _listeners.end()) found->second.Remove(callback);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

}  // namespace game
