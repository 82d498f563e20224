#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Picture.hpp"
#include "platform/film/ColourPalette.hpp"

namespace platform::film {

// A rectangle of pixels: its top-left corner and its size.
struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// An animated PNG written frame by frame: each frame after the first keeps only the rectangle
// that changed, a frame like the one before lengthens that one instead, and the file loops
// forever. The same frames give the same bytes. A viewer without animation shows the first frame.
class ApngEncoder {
 public:
  enum class Colours {
    Exact,    // every pixel as drawn
    Palette,  // 256 colours chosen for the whole film: about a third of the size
  };
  ApngEncoder(int width, int height, Colours colours = Colours::Exact);

  // Adds a frame shown for `seconds`; false, and nothing added, for a picture of another size.
  bool Add(const engine::Picture& picture, double seconds);
  // The whole file; empty while no frame has been added.
  std::string Finish();

 private:
  struct Frame {
    Box box;  // where it goes on the canvas
    int delayMs = 0;
    // The rectangle's rows, deflated: filtered as they will be written, or plain RGB while the
    // palette is not chosen yet.
    std::string deflated;
  };

  std::string PaletteRows(const Frame& frame) const;

  int width_;
  int height_;
  Colours colours_;
  ColourPalette palette_;
  std::vector<Frame> frames_;
  std::vector<uint8_t> shown_;  // the last frame added, RGB
  double elapsed_ = 0.0;        // the film's length so far, in seconds
};

}  // namespace platform::film
