#pragma once

#include <functional>
#include <string>

#include "engine/log/Log.hpp"

namespace engine {

// The game's store page, a setting of the deployment, and how the platform opens an address.
struct StorePage {
  std::string url = "https://flipstep.invalid/store";
  // The desktop opens the system browser here; without one the address is only logged.
  std::function<void(const std::string&)> open;

  void Open() const {
    if (open) {
      open(url);
    } else {
      Log::Message("store page: " + url);
    }
  }
};

}  // namespace engine
