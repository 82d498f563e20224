#pragma once

#include "engine/log/Log.hpp"

namespace engine {

// Taking the player's saves to another machine or browser: written out as one file the player can
// carry, or replaced by one they bring. The platform does the files and tells the player how it went;
// the game only asks.
class SavesTransfer {
 public:
  virtual ~SavesTransfer() = default;
  virtual void Export() = 0;
  virtual void Import() = 0;
};

// A platform with nowhere to put a file the player could carry (the headless runner): only logged.
class NoSavesTransfer final : public SavesTransfer {
 public:
  void Export() override { Log::Message("saves: this platform cannot export them"); }
  void Import() override { Log::Message("saves: this platform cannot import them"); }
};

}  // namespace engine
