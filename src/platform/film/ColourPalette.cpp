#include "platform/film/ColourPalette.hpp"

#include <algorithm>
#include <cmath>

namespace platform::film {
namespace {

constexpr uint32_t kCells = 1u << 18;

int Channel(uint32_t cell, int channel) { return static_cast<int>(cell >> (12 - 6 * channel) & 63); }

// The cells of one part of the colour space, and what splitting it would be worth.
struct Box {
  std::vector<uint32_t> cells;
  uint64_t pixels = 0;
  int axis = 0;   // its longest side
  int range = 0;  // that side's length, in cells

  void Measure(const std::vector<uint32_t>& counts) {
    pixels = 0;
    int low[3] = {63, 63, 63}, high[3] = {0, 0, 0};
    for (uint32_t cell : cells) {
      pixels += counts[cell];
      for (int c = 0; c < 3; ++c)
        low[c] = std::min(low[c], Channel(cell, c)), high[c] = std::max(high[c], Channel(cell, c));
    }
    axis = 0;
    for (int c = 1; c < 3; ++c) {
      if (high[c] - low[c] > high[axis] - low[axis]) axis = c;
    }
    range = high[axis] - low[axis];
  }
  uint64_t Worth() const { return cells.size() < 2 ? 0 : pixels * static_cast<uint64_t>(range); }
};

}  // namespace

ColourPalette::ColourPalette() : counts_(kCells, 0), sums_(kCells, {0, 0, 0}) {}

void ColourPalette::Count(uint8_t r, uint8_t g, uint8_t b) {
  const uint32_t cell = Cell(r, g, b);
  ++counts_[cell];
  sums_[cell][0] += r, sums_[cell][1] += g, sums_[cell][2] += b;
}

void ColourPalette::Choose() {
  std::vector<Box> boxes(1);
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    if (counts_[cell] > 0) boxes[0].cells.push_back(cell);
  }
  boxes[0].Measure(counts_);
  while (boxes.size() < kMaxColours) {
    const auto widest =
        std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.Worth() < b.Worth(); });
    if (widest->Worth() == 0) break;
    Box& box = *widest;
    const int axis = box.axis;
    // Cells in order along the axis (then by cell, so equal values keep one order), cut where
    // half the box's pixels lie on either side.
    std::sort(box.cells.begin(), box.cells.end(), [axis](uint32_t a, uint32_t b) {
      return Channel(a, axis) != Channel(b, axis) ? Channel(a, axis) < Channel(b, axis) : a < b;
    });
    uint64_t seen = 0;
    size_t cut = 1;
    for (; cut < box.cells.size() - 1; ++cut) {
      seen += counts_[box.cells[cut - 1]];
      if (seen * 2 >= box.pixels) break;
    }
    Box second;
    second.cells.assign(box.cells.begin() + static_cast<std::ptrdiff_t>(cut), box.cells.end());
    box.cells.resize(cut);
    box.Measure(counts_);
    second.Measure(counts_);
    boxes.push_back(std::move(second));
  }

  colours_.clear();
  nearest_.assign(kCells, 0);
  for (const Box& box : boxes) {
    if (box.pixels == 0) continue;
    uint64_t sum[3] = {0, 0, 0};
    for (uint32_t cell : box.cells) {
      for (int c = 0; c < 3; ++c) sum[c] += sums_[cell][static_cast<size_t>(c)];
    }
    std::array<uint8_t, 3> colour{};
    for (int c = 0; c < 3; ++c)
      colour[static_cast<size_t>(c)] = static_cast<uint8_t>((sum[c] + box.pixels / 2) / box.pixels);
    colours_.push_back(colour);
  }
  // Each counted cell takes the colour nearest its own mean, not merely its box's: a box's mean
  // can lie far from its edge cells.
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    const uint64_t pixels = counts_[cell];
    if (pixels == 0) continue;
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < colours_.size(); ++i) {
      long distance = 0;
      for (size_t c = 0; c < 3; ++c) {
        const long d = static_cast<long>((sums_[cell][c] + pixels / 2) / pixels) - colours_[i][c];
        distance += d * d;
      }
      if (bestDistance < 0 || distance < bestDistance) best = static_cast<int>(i), bestDistance = distance;
    }
    nearest_[cell] = static_cast<uint8_t>(best);
  }
}

}  // namespace platform::film
