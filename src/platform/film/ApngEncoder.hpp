#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Picture.hpp"
#include "engine/storage/ByteSink.hpp"
#include "engine/storage/SpillFile.hpp"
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
// Frames go to `out` as they are settled, so a film of any length takes the memory of a frame or
// two; the frame count before them is written last, over a placeholder.
class ApngEncoder {
 public:
  enum class Colours {
    Exact,    // every pixel as drawn
    Palette,  // 256 colours chosen for the whole film: about a third of the size
  };
  ApngEncoder(engine::ByteSink& out, int width, int height, Colours colours = Colours::Exact);

  // Adds a frame shown for `seconds`; false, and nothing added, for a picture of another size or
  // once the film could not be written.
  bool Add(const engine::Picture& picture, double seconds);
  // Writes the last frame and the frame count, once; false when no frame was added or the film
  // could not all be written.
  bool Finish();

 private:
  struct Frame {
    Box box;  // where it goes on the canvas
    int delayMs = 0;
    // The rectangle's rows, deflated: filtered as they will be written, or plain RGB while the
    // palette is not chosen yet.
    std::string deflated;
  };

  // The frame before can no longer be lengthened: out it goes, or to the spill to wait for the
  // palette.
  void Settle(const Frame& frame);
  void Write(const Frame& frame);
  void WriteHeader();
  bool SpillFrame(const Frame& frame);
  std::optional<Frame> UnspillFrame();
  std::string PaletteRows(const Frame& frame) const;

  engine::ByteSink& out_;
  int width_;
  int height_;
  Colours colours_;
  ColourPalette palette_;
  std::unique_ptr<engine::SpillFile> spill_;  // the palette's frames until the palette is chosen
  std::optional<Frame> last_;                 // the last frame added, whose delay the next may lengthen
  std::vector<uint8_t> shown_;                // its picture, RGB
  double elapsed_ = 0.0;                      // the film's length so far, in seconds
  uint32_t frames_ = 0;                       // frames settled
  uint32_t sequence_ = 0;                     // the next frame chunk's number
  bool ok_ = true;
  bool finished_ = false;
};

}  // namespace platform::film
