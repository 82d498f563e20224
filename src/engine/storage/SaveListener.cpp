/*
 * Keeps the listener in a function-local static, built on first use, so setting it works even
 * during static initialisation.
 */
#include "engine/storage/SaveListener.hpp"

#include <utility>

namespace engine {
namespace {

SaveListener& Listener() {
  static SaveListener listener;
  return listener;
}

}  // namespace

void SetSaveListener(SaveListener listener) { Listener() = std::move(listener); }

void TellSaved(const std::filesystem::path& saved) {
  if (Listener()) Listener()(saved);
}

}  // namespace engine
