#pragma once

#include <any>
#include <map>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Scene.hpp"
#include "engine/util/Callback.hpp"
#include "engine/util/CallbackList.hpp"
#include "game/core/EventID.hpp"

namespace game {

// An event's parameter: any object, or empty.
using EventCallback = engine::Callback<const std::any&>;

// The event bus: from an event id to the callbacks registered for it.
class EventDispatcher : public engine::Cloneable<EventDispatcher> {
 public:
  static constexpr std::string_view kClassName = "EventDispatcher";
  // The scene's bus; creates it on an object of its own when there is none.
  static EventDispatcher& Instance(engine::Scene& scene);
  static void Instance(EventDispatcher& /*ignored*/) {}
  static bool HasInstance(const engine::Scene& scene);

  void RegisterListener(EventID eventID, const EventCallback& callback);
  void PostEvent(EventID eventID, const std::any& param = {});
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void ClearAllListener();

  bool HasListenersEntry(EventID eventID) const { return _listeners.contains(eventID); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<EventID, engine::CallbackList<const std::any&>> _listeners;
};

}  // namespace game
