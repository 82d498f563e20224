#pragma once

#include <functional>
#include <string>

#include "engine/log/Log.hpp"

namespace engine {

// The game's store page, a setting of the deployment.
struct StorePage {
  std::string url = "https://flipstep.invalid/store";

  // Through the platform's way to open an address (the desktop's system browser); without one the
  // address is only logged.
  void OpenWith(const std::function<void(const std::string&)>& open) const {
    if (open) {
      open(url);
    } else {
      Log::Message("store page: " + url);
    }
  }
};

}  // namespace engine
