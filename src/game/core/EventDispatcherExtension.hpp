/*
 * Forwards a component's listener and event calls to the bus of its own scene. Each call goes
 * through EventDispatcher::Instance, so even a removal or a post that nobody hears creates the bus
 * when the scene has none.
 */
#pragma once

#include <any>

#include "engine/object/Component.hpp"
#include "game/core/EventDispatcher.hpp"

namespace game {

// Shorthands for components: the bus of the component's scene.
struct EventDispatcherExtension {
  static void RegisterListener(const engine::Component& self, EventID eventID, const EventCallback& callback) {
    EventDispatcher::Instance(self.scene()).RegisterListener(eventID, callback);
  }
  static void PostEvent(const engine::Component& self, EventID eventID, const std::any& param) {
    EventDispatcher::Instance(self.scene()).PostEvent(eventID, param);
  }
  static void PostEvent(const engine::Component& self, EventID eventID) {
    // Listeners get an empty std::any here, which std::any_cast to a value refuses by throwing.
    EventDispatcher::Instance(self.scene()).PostEvent(eventID, {});
  }
  static void RemoveListener(const engine::Component& self, EventID eventID, const EventCallback& callback) {
    EventDispatcher::Instance(self.scene()).RemoveListener(eventID, callback);
  }
};

}  // namespace game
