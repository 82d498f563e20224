/*
 * Keeps one shared dispatcher and routes each posted event to the callbacks stored under its id.
 * Instance() makes a holder on demand, Awake() claims s_instance or destroys a duplicate's object,
 * and OnDestroy() gives the reference up again.
 */
#include "game/core/EventDispatcher.hpp"

#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"

namespace game {

EventDispatcher& EventDispatcher::Instance() {
  if (EventDispatcher* live = s_instance.Get()) return *live;
  engine::GameObject& holder = engine::Scene::Current()->CreateObject({});
  EventDispatcher& created = holder.AddComponent<EventDispatcher>();
  s_instance = &created;
  holder.name = "Singleton - EventDispatcher";
  return created;
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::Awake() {
  EventDispatcher* current = s_instance.Get();
  if (current && current != this) {
    scene().Destroy(gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::OnDestroy() {
  // A duplicate turned away by Awake() also ends here and must not null the reference to the
  // registered one.
  if (s_instance.Get() != this) return;
  ClearAllListener();
  s_instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  _listeners[eventID].Add(callback);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  const auto found = _listeners.find(eventID);
  if (found == _listeners.end()) return;
  // An entry whose callbacks were all removed stays until the next post of its id; until then
  // HasListenersEntry() still answers true.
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
