#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/Scene.hpp"

namespace platform::session {

// Writes one JSON line per frame: the game state after the frame and what happened during it
// (commands, sounds, animations, delayed calls, gestures, log lines) in the order it happened.
// Numbers are printed so that 32-bit floats read back exactly.
class TraceRecorder {
 public:
  TraceRecorder(engine::Scene& scene, const content::MainScene& main, std::ostream& out);
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  void AfterFrame();

 private:
  void Note(std::string event) { events_.push_back(std::move(event)); }
  int SoundIndex(const engine::AudioSource& source) const;

  engine::Scene& scene_;
  const content::MainScene& main_;
  std::ostream& out_;
  std::vector<std::string> events_;
};

}  // namespace platform::session
