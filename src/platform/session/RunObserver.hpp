#pragma once

#include <cstdint>
#include <functional>

#include "content/MainScene.hpp"
#include "platform/session/RunSummary.hpp"

namespace platform::session {

// Watches a session frame by frame and tells when a run is over and how it ended.
class RunObserver {
 public:
  RunObserver(const content::MainScene& main, uint64_t seed) : main_(main), seed_(seed) {}

  // After each frame; calls `onRun` when a run has reached its game-over panel.
  void AfterFrame(uint64_t frame, const std::function<void(const RunSummary&)>& onRun);
  // The run under way when the session stops, if one has begun.
  void Finish(uint64_t frame, const std::function<void(const RunSummary&)>& onRun);
  int finishedRuns() const { return finished_; }

 private:
  RunSummary Summary(uint64_t frame, const char* death) const;

  const content::MainScene& main_;
  uint64_t seed_;
  int finished_ = 0;
  uint64_t runStartFrame_ = 0;
  bool runBegun_ = false;
  bool wasPlaying_ = false;
  bool wasDead_ = false;
  bool wasOver_ = false;
  const char* lastDeath_ = "none";
};

}  // namespace platform::session
