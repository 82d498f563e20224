/*
 * Decodes an animated PNG held in memory into full-canvas pictures, one for each frame. ReadApng
 * walks the chunks once: IHDR sizes the canvas and sets the colour type, PLTE supplies the
 * colours, and fcTL opens a pending frame. The image data chunk that follows is inflated,
 * unfiltered and painted over the canvas, and a copy of the canvas completes the frame. The order
 * matters, because image data is read with the header, palette and pending frame seen so far.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Picture.hpp"

namespace testing_support {

// A reader of the animated PNGs the film writes, independent of its encoder: every chunk's CRC
// and the sequence numbers are checked, and the frames are put together as a viewer would
// (each rectangle replaces what lies under it). 8-bit RGB or palette, not interlaced.
struct Apng {
  struct Frame {
    // The rectangle this frame replaces, in canvas pixels.
    int x = 0, y = 0, width = 0, height = 0;
    // The frame lasts delayNum / delayDen seconds.
    int delayNum = 0, delayDen = 0;
    engine::Picture picture;  // the whole canvas once this frame is shown
  };
  int width = 0;
  int height = 0;
  int colourType = 0;
  // Taken from acTL as it stands; ReadApng does not compare it with the number of frames it finds.
  uint32_t declaredFrames = 0;
  size_t paletteColours = 0;
  std::vector<Frame> frames;
  std::vector<std::string> chunkTypes;  // in file order
};

namespace apng_detail {

// Big-endian, so the bytes 0, 0, 1, 2 give 258. Each char goes through uint8_t first: where char
// is signed, 0x80 would otherwise widen to 0xFFFFFF80 and spoil the higher bytes. Four bytes must
// be there from the given position.
inline uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3]));
}

// The size must be exact: data that inflates to more or to less gives an empty string, which the
// caller takes as failure.
inline std::string Inflate(const std::string& data, size_t size) {
  std::string out(size, '\0');
  uLongf length = static_cast<uLongf>(size);
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK ||
      length != size) {
    return {};
  }
  return out;
}

// Undoes the rows' filters in place; false for an unknown filter.
inline bool Unfilter(std::string& rows, size_t rowBytes, size_t height, size_t bpp) {
  for (size_t y = 0; y < height; ++y) {
    // A stored row is one filter byte and then rowBytes of pixels, hence the stride of rowBytes +
    // 1. Working from the top down means the row above is already restored when this one needs it.
    auto* line = reinterpret_cast<uint8_t*>(rows.data() + y * (rowBytes + 1));
    const uint8_t* above = y > 0 ? line - (rowBytes + 1) : nullptr;
    const int filter = line[0];
    for (size_t i = 1; i <= rowBytes; ++i) {
      // Pixels start at index 1, so an index up to bpp belongs to the first pixel, which has no
      // left neighbour and counts it as 0.
      const int a = i > bpp ? line[i - bpp] : 0;
      const int b = above ? above[i] : 0;
      const int c = above && i > bpp ? above[i - bpp] : 0;
      int predicted = 0;
      if (filter == 1) predicted = a;
      if (filter == 2) predicted = b;
      if (filter == 3) predicted = (a + b) / 2;
      if (filter == 4) {
        // The Paeth predictor takes the neighbour nearest to a + b - c, with ties going to left,
        // then above. For a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b
        // is taken.
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      if (filter > 4) return false;
      // The cast wraps modulo 256, as PNG filters require: 250 + 10 gives 4.
      line[i] = static_cast<uint8_t>(line[i] + predicted);
    }
  }
  return true;
}

}  // namespace apng_detail

// The file's frames, or a message saying what is wrong with it.
inline std::optional<Apng> ReadApng(const std::string& file, std::string* error) {
  using apng_detail::U32;
  const auto fail = [error](const std::string& what) {
    *error = what;
    return std::nullopt;
  };
  // A file shorter than eight bytes compares unequal and is refused here too.
  if (file.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return fail("no PNG signature");
  Apng apng;
  std::string palette;
  uint32_t sequence = 0;
  std::optional<Apng::Frame> pending;
  engine::Picture canvas;
  for (size_t at = 8; at < file.size();) {
    // Twelve bytes are the least a chunk takes: length, type and CRC, four each.
    if (at + 12 > file.size()) return fail("a chunk runs past the end");
    const uint32_t length = U32(file, at);
    const std::string type = file.substr(at + 4, 4);
    if (at + 12 + length > file.size()) return fail(type + " runs past the end");
    const std::string data = file.substr(at + 8, length);
    const auto* typed = reinterpret_cast<const Bytef*>(file.data() + at + 4);
    // The CRC covers the type and the data but not the length field, so it starts at the type and
    // runs for length + 4 bytes.
    if (crc32(0L, typed, length + 4) != U32(file, at + 8 + length)) return fail(type + " has a wrong CRC");
    at += 12 + length;
    apng.chunkTypes.push_back(type);
    if (type == "IHDR") {
      apng.width = static_cast<int>(U32(data, 0));
      apng.height = static_cast<int>(U32(data, 4));
      apng.colourType = static_cast<uint8_t>(data[9]);
      canvas = engine::BlankPicture(apng.width, apng.height);
    } else if (type == "PLTE") {
      palette = data;
      apng.paletteColours = data.size() / 3;
    } else if (type == "acTL") {
      apng.declaredFrames = U32(data, 0);
    } else if (type == "fcTL" || type == "fdAT") {
      // Both chunk types draw on one counter that starts at 0. With three frames it runs fcTL 0,
      // fcTL 1, fdAT 2, fcTL 3, fdAT 4; IDAT carries no number.
      if (U32(data, 0) != sequence++) return fail(type + " out of sequence");
    }
    if (type == "fcTL") {
      // The chunk stores width and height ahead of x and y, while Frame has x and y first, so the
      // offsets are not in rising order.
      pending = Apng::Frame{static_cast<int>(U32(data, 12)),
                            static_cast<int>(U32(data, 16)),
                            static_cast<int>(U32(data, 4)),
                            static_cast<int>(U32(data, 8)),
                            static_cast<uint8_t>(data[20]) << 8 | static_cast<uint8_t>(data[21]),
                            static_cast<uint8_t>(data[22]) << 8 | static_cast<uint8_t>(data[23]),
                            {}};
      if (pending->x + pending->width > apng.width || pending->y + pending->height > apng.height) {
        return fail("a frame leaves the canvas");
      }
    }
    if (type != "IDAT" && type != "fdAT") continue;
    // The pending frame is cleared once painted, so a frame's data has to come in a single chunk;
    // a second one ends up here.
    if (!pending) return fail(type + " without a frame control before it");
    const size_t bpp = apng.colourType == 3 ? 1 : 3;
    const size_t rowBytes = static_cast<size_t>(pending->width) * bpp;
    // An fdAT begins with its four-byte sequence number, which is not part of the compressed
    // stream.
    std::string rows = apng_detail::Inflate(type == "IDAT" ? data : data.substr(4),
                                            (rowBytes + 1) * static_cast<size_t>(pending->height));
    if (rows.empty() || !apng_detail::Unfilter(rows, rowBytes, static_cast<size_t>(pending->height), bpp)) {
      return fail("a frame's rows do not inflate or unfilter");
    }
    for (int y = 0; y < pending->height; ++y) {
      for (int x = 0; x < pending->width; ++x) {
        const auto* p = reinterpret_cast<const uint8_t*>(rows.data() + static_cast<size_t>(y) * (rowBytes + 1) + 1 +
                                                         static_cast<size_t>(x) * bpp);
        const auto* rgb = bpp == 1 ? reinterpret_cast<const uint8_t*>(palette.data() + p[0] * 3) : p;
        uint8_t* out = canvas.rgba.data() + (static_cast<size_t>(pending->y + y) * static_cast<size_t>(apng.width) +
                                             static_cast<size_t>(pending->x + x)) *
                                                4;
        out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2];
      }
    }
    // The canvas is copied, not moved: the next rectangle is painted over what this frame left.
    pending->picture = canvas;
    apng.frames.push_back(*pending);
    pending.reset();
  }
  if (apng.chunkTypes.empty() || apng.chunkTypes.back() != "IEND") return fail("no IEND at the end");
  return apng;
}

}  // namespace testing_support
