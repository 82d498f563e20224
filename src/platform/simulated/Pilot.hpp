#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "platform/session/PointerEvent.hpp"

namespace platform::simulated {

class Bot;

// Plays a session live the way a person would, through pointer events only: presses play, the
// tutorial's start button, takes the second chance when offered and restarts after a game over
// while runs remain. During play it hands over to the bot, if there is one.
class Pilot {
 public:
  // With `stopAt`, the bot leaves the figure alone once a run's score reaches it.
  Pilot(engine::Scene& scene, const content::MainScene& main, int runs, Bot* bot, std::optional<int> stopAt = {})
      : scene_(scene), main_(main), runsLeft_(runs), bot_(bot), stopAt_(stopAt) {}

  // The pointer events to apply in frame `frame`; `finishedRuns` runs are over so far. The
  // list is the pilot's own and holds until the next call.
  const std::vector<session::PointerEvent>& EventsFor(uint64_t frame, int finishedRuns);

  // A tap spread over two frames, from `frame` on.
  void Tap(uint64_t frame, engine::Vector2 position);
  bool Busy(uint64_t frame) const;

  // During play the finger rests on the screen, so a gesture happens in the very frame it is
  // wanted: lifted soon after it went down it taps, flicked sideways it swipes, and slid a little
  // before it comes up it does neither.
  void Rest(uint64_t frame, engine::Vector2 position);
  void Lift(uint64_t frame);
  void Flick(uint64_t frame, float dx);
  void Withdraw(uint64_t frame);
  // The frame the resting finger went down in, if one rests.
  std::optional<uint64_t> RestingSince() const { return restingSince_; }

 private:
  void Press(uint64_t frame, const engine::Component& control);
  void Schedule(uint64_t frame, session::PointerEvent::Kind kind, engine::Vector2 position);
  bool BotMayPlay() const;
  // Screen pixels for a distance in density-independent units: the screen is 400 dpi at 1920 pixels high.
  float Pixels(float dp) const;

  engine::Scene& scene_;
  const content::MainScene& main_;
  int runsLeft_;
  Bot* bot_;
  std::optional<int> stopAt_;
  // Events still to come, by frame and, within a frame, in the order they were planned; both
  // lists keep their room, so playing allocates nothing once they have grown.
  std::vector<session::PointerEvent> planned_;
  std::vector<session::PointerEvent> due_;
  std::optional<uint64_t> restingSince_;
  engine::Vector2 restingAt_;
};

}  // namespace platform::simulated
