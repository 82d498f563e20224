#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/session/GameSession.hpp"
#include "platform/session/InputEvent.hpp"

namespace platform::headless {

// What an operator looks at when reviewing a run, taken as it is re-played: how many gestures it
// took, and how soon after a new column of the track came into view the next gesture came. A
// person needs a few tenths of a second to see and answer; a program need not.
struct RunFigures {
  int gestures = 0;   // presses of the finger and keyed moves while the run was in play
  int reactions = 0;  // new columns answered by a gesture before the next one came into view
  std::optional<int> reactionMinMs{};
  std::optional<int> reactionMedianMs{};
};

class RunFiguresRecorder {
 public:
  explicit RunFiguresRecorder(session::GameSession& game) : game_(game) {}

  // An input the frame about to be stepped dispatches.
  void Input(const session::InputEvent& input);
  void AfterFrame();
  RunFigures Figures() const;

 private:
  bool InPlay() const;

  session::GameSession& game_;
  std::optional<int64_t> furthestColumn_;
  std::optional<uint64_t> cameIntoView_;  // the frame the newest column came into view, until answered
  std::vector<uint64_t> waits_;           // frames from a column coming into view to its gesture
  int gestures_ = 0;
};

}  // namespace platform::headless
