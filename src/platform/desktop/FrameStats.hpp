#pragma once

#include <cstdint>
#include <string>

namespace desktop {

// Counts display frames and game steps, and logs their rates every few seconds and over the
// whole session: how well the window holds the display's rate.
class FrameStats {
 public:
  explicit FrameStats(double reportEvery = 5.0) : reportEvery_(reportEvery) {}

  // A display frame that began `now` seconds into the program and ran `steps` steps; the frames
  // counted are those `drawn`.
  void Frame(double now, int steps, bool drawn);
  bool started() const { return started_; }
  // The rates since the first frame.
  std::string Summary(double now) const;

 private:
  struct Span {
    double start = 0.0;
    uint64_t frames = 0;
    uint64_t steps = 0;
  };
  static std::string Rates(const Span& span, double now);

  double reportEvery_;
  bool started_ = false;
  Span whole_;
  Span recent_;
};

}  // namespace desktop
