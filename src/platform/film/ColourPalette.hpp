#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform::film {

// At most 256 colours chosen for the pixels counted, by median cut: the colour space is split
// again and again where the pixels are thickest, and each part gives the mean of its pixels.
// Colours are told apart at 6 bits a channel, which keeps gradients smooth enough for a film and
// the tables small; a picture of few colours keeps them exactly. The same counts give the same
// palette.
class ColourPalette {
 public:
  ColourPalette();

  void Count(uint8_t r, uint8_t g, uint8_t b);
  // Chooses the colours from what has been counted; Index is valid afterwards.
  void Choose();

  const std::vector<std::array<uint8_t, 3>>& colours() const { return colours_; }
  // The nearest chosen colour to one that was counted.
  uint8_t Index(uint8_t r, uint8_t g, uint8_t b) const { return nearest_[Cell(r, g, b)]; }

  static constexpr int kMaxColours = 256;

 private:
  static uint32_t Cell(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint32_t>(r >> 2) << 12 | static_cast<uint32_t>(g >> 2) << 6 | static_cast<uint32_t>(b >> 2);
  }

  std::vector<uint32_t> counts_;               // pixels counted in each cell
  std::vector<std::array<uint64_t, 3>> sums_;  // and the sums of their channels
  std::vector<uint8_t> nearest_;               // each counted cell's colour in the palette
  std::vector<std::array<uint8_t, 3>> colours_;
};

}  // namespace platform::film
