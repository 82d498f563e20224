/*
 * Forwards a component's register, post and remove calls to the shared EventDispatcher. The calls
 * go through Instance(), so even a removal creates the dispatcher when there is none.
 */
#pragma once

#include <any>

#include "game/core/EventDispatcher.hpp"

namespace game {

// Shorthands for components; the component itself plays no part.
struct EventDispatcherExtension {
  static void RegisterListener(const engine::Component& /*self*/, EventID eventID, const EventCallback& callback) {
    EventDispatcher::Instance().RegisterListener(eventID, callback);
  }
  static void PostEvent(const engine::Component& /*self*/, EventID eventID, const std::any& param) {
    EventDispatcher::Instance().PostEvent(eventID, param);
  }
  // Listeners receive an empty std::any here, on which a by-value std::any_cast throws.
  static void PostEvent(const engine::Component& /*self*/, EventID eventID) {
    EventDispatcher::Instance().PostEvent(eventID, {});
  }
  static void RemoveListener(const engine::Component& /*self*/, EventID eventID, const EventCallback& callback) {
    EventDispatcher::Instance().RemoveListener(eventID, callback);
  }
};

}  // namespace game
