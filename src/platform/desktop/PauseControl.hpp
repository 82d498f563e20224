#pragma once

namespace desktop {

// Pausing and the 3-2-1 countdown back into play, on real time: game time stands still while
// paused and while counting down, so the player is never thrown back in mid-move.
class PauseControl {
 public:
  static constexpr double kCountdownSeconds = 3.0;

  // Also cancels a countdown under way.
  void Pause();
  // Starts the countdown when paused; nothing otherwise.
  void Resume(double now);
  // The countdown ends here.
  void Update(double now);

  bool running() const { return state_ == State::Running; }
  bool paused() const { return state_ == State::Paused; }
  // 3, 2, 1 while counting down; 0 otherwise.
  int countdown() const { return countdown_; }

 private:
  enum class State { Running, Paused, CountingDown };

  State state_ = State::Running;
  double resumeAt_ = 0.0;
  int countdown_ = 0;
};

}  // namespace desktop
