#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>

#include "platform/session/RunSummary.hpp"
#include "platform/session/SavedState.hpp"
#include "platform/session/SessionOptions.hpp"
#include "platform/session/Sitting.hpp"

namespace platform::headless {

// A sitting the simulated player plays without a window, from a fresh install holding `start`:
// the pilot presses the screens' controls, the bot plays each run until it has played
// `playFrames` frames of it or reached `stopAtScore`, then leaves the figure alone until it falls
// or meets a wrong height, as a player who looks away would. A run is ranked when `takeTicket`
// gives a ticket as play is pressed.
struct BotSitting {
  session::SessionOptions options;  // the screen, the ads, the runs of the whole sitting and its frames
  session::SavedState start{};
  session::Sitting::TakeTicket takeTicket{};
  session::Sitting::SubmitRun submit{};
  uint64_t playFrames = std::numeric_limits<uint64_t>::max();
  // The score at which the bot looks away in the sitting's run `run` (1 for the first); never when empty.
  std::function<int64_t(int run)> stopAtScore{};
  std::ostream* trace = nullptr;
  // Called before each frame of the session under way; may queue input of its own, and returns
  // true to keep the simulated player's hands off the screen in that frame.
  std::function<bool(session::Sitting&)> beforeFrame{};

  // Plays until `options.runs` runs are over, `options.maxFrames` frames have passed in all or the
  // program is interrupted; false when the sitting had no fresh data folder to play in.
  bool Play(const std::function<void(const session::RunSummary&)>& onRun) const;
};

}  // namespace platform::headless
