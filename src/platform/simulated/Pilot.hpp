#pragma once

#include <cstdint>
#include <map>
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
  Pilot(engine::Scene& scene, const content::MainScene& main, int runs, Bot* bot)
      : scene_(scene), main_(main), runsLeft_(runs), bot_(bot) {}

  // The pointer events to apply before frame `frame`; `finishedRuns` runs are over so far.
  std::vector<session::PointerEvent> EventsFor(uint64_t frame, int finishedRuns);

  // A gesture spread over frames, from `frame` on.
  void Tap(uint64_t frame, engine::Vector2 position);
  void Swipe(uint64_t frame, engine::Vector2 from, engine::Vector2 delta);
  bool Busy(uint64_t frame) const;

 private:
  void Press(uint64_t frame, const engine::Component& control);
  void Schedule(uint64_t frame, session::PointerEvent::Kind kind, engine::Vector2 position);

  engine::Scene& scene_;
  const content::MainScene& main_;
  int runsLeft_;
  Bot* bot_;
  std::multimap<uint64_t, session::PointerEvent> planned_;
};

}  // namespace platform::simulated
