/*
 * Counts frames and steps in two spans at once, one for the whole session and one since the last
 * report. Frame feeds both, logs the recent span and restarts it once enough time has passed;
 * Summary reads the session span through the same Rates.
 */
#include "platform/desktop/FrameStats.hpp"

#include <cstdio>

#include "engine/log/Log.hpp"

namespace desktop {

// The first frame only starts the clock: its time before it is the program starting up.
void FrameStats::Frame(double now, int steps, bool drawn) {
  if (!started_) {
    started_ = true;
    // That frame is not counted, so drawn frames at 0, 0.5 and 1.0 s read as 2 over 1 s.
    whole_ = recent_ = {now, 0, 0};
    return;
  }
  for (Span* span : {&whole_, &recent_}) {
    span->frames += drawn ? 1 : 0;
    span->steps += static_cast<uint64_t>(steps);
  }
  if (now - recent_.start < reportEvery_) return;
  engine::Log::Message("frame rate: " + Rates(recent_, now));
  recent_ = {now, 0, 0};
}

std::string FrameStats::Summary(double now) const { return Rates(whole_, now); }

std::string FrameStats::Rates(const Span& span, double now) {
  const double seconds = now - span.start;
  char text[96];
  // Guards the divisions below when no time has passed.
  if (seconds <= 0.0) return "no frames timed";
  std::snprintf(text, sizeof text, "%.1f frames/s, %.1f steps/s over %.1f s",
                static_cast<double>(span.frames) / seconds, static_cast<double>(span.steps) / seconds, seconds);
  return text;
}

}  // namespace desktop
