#include "platform/film/ApngEncoder.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace platform::film {
namespace {

constexpr int kChannels = 3;             // RGB: the game's frames are opaque
constexpr int kDelayDenominator = 1000;  // delays in milliseconds
constexpr int kLongestDelayMs = 65535;   // a frame's delay is a 16-bit count
// Where the animation's control chunk starts: after the signature and the header chunk.
constexpr uint64_t kControlOffset = 8 + 12 + 13;
// A spilled frame's record before its bytes: its box, its delay and how many bytes follow.
constexpr size_t kSpilledFieldCount = 6;

void PutU32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutU16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

uint32_t GetU32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type);
  out.append(data);
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  PutU32(out, static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(out.size() - start))));
}

// The Paeth predictor: whichever of left, up and upper-left is nearest to left + up - upper-left.
uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

constexpr int kFilterTypes = 5;
// Every how many rows of a picture the choice of its filter looks at.
constexpr int kSampledRowStep = 8;

// The byte `type` predicts for place `i` of a row, from the bytes left, up and upper-left of it.
int Predicted(int type, const uint8_t* row, const uint8_t* above, size_t i) {
  const int left = i >= kChannels ? row[i - kChannels] : 0;
  const int up = above ? above[i] : 0;
  const int upLeft = above && i >= kChannels ? above[i - kChannels] : 0;
  return type == 0 ? 0 : type == 1 ? left : type == 2 ? up : type == 3 ? (left + up) / 2 : Paeth(left, up, upLeft);
}

// One row filtered by `type`, that filter's byte first.
void PutFilteredRow(std::string& out, const uint8_t* row, const uint8_t* above, size_t length, int type) {
  out.push_back(static_cast<char>(type));
  for (size_t i = 0; i < length; ++i)
    out.push_back(static_cast<char>(static_cast<uint8_t>(row[i] - Predicted(type, row, above, i))));
}

// The filter whose bytes, read as signed, sum smallest over every eighth row of the picture: one
// filter for the whole picture deflates about as well as one chosen row by row, at a fifth of the cost.
int PictureFilter(const uint8_t* first, size_t stride, size_t length, int rows) {
  std::array<long, kFilterTypes> sums{};
  for (int y = 0; y < rows; y += kSampledRowStep) {
    const uint8_t* row = first + static_cast<size_t>(y) * stride;
    const uint8_t* above = y > 0 ? row - stride : nullptr;
    for (int type = 0; type < kFilterTypes; ++type) {
      long sum = 0;
      for (size_t i = 0; i < length; ++i) {
        sum += std::abs(
            static_cast<int>(static_cast<int8_t>(static_cast<uint8_t>(row[i] - Predicted(type, row, above, i)))));
      }
      sums[static_cast<size_t>(type)] += sum;
    }
  }
  return static_cast<int>(std::min_element(sums.begin(), sums.end()) - sums.begin());
}

std::string Deflate(const std::string& raw, int level, int strategy = Z_DEFAULT_STRATEGY) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy);
  std::string out(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The smallest rectangle holding every pixel that differs between two RGB frames; none when
// they are the same.
std::optional<Box> ChangedBox(const std::vector<uint8_t>& now, const std::vector<uint8_t>& before, int width,
                              int height) {
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * kChannels;
      if (now[at] == before[at] && now[at + 1] == before[at + 1] && now[at + 2] == before[at + 2]) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return std::nullopt;
  return Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The animation's control chunk: how many frames, played forever.
std::string ControlChunk(uint32_t frames) {
  std::string control;
  PutU32(control, frames);
  PutU32(control, 0);
  std::string chunk;
  PutChunk(chunk, "acTL", control);
  return chunk;
}

}  // namespace

ApngEncoder::ApngEncoder(engine::ByteSink& out, int width, int height, Colours colours)
    : out_(out),
      width_(width),
      height_(height),
      colours_(colours),
      spill_(colours == Colours::Palette ? std::make_unique<engine::SpillFile>() : nullptr) {}

bool ApngEncoder::Add(const engine::Picture& picture, double seconds) {
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (!ok_ || finished_) return false;
  if (picture.width != width_ || picture.height != height_ || picture.rgba.size() != pixels * 4) return false;
  std::vector<uint8_t> rgb(pixels * kChannels);
  for (size_t p = 0; p < pixels; ++p) {
    for (size_t c = 0; c < kChannels; ++c) rgb[p * kChannels + c] = picture.rgba[p * 4 + c];
  }
  // Delays are counted from the film's start, so rounding each to a millisecond never drifts.
  const auto ms = [](double at) { return static_cast<long>(std::lround(at * 1000.0)); };
  const int delayMs = static_cast<int>(ms(elapsed_ + seconds) - ms(elapsed_));
  elapsed_ += seconds;

  Box box{0, 0, width_, height_};
  if (last_) {
    const std::optional<Box> changed = ChangedBox(rgb, shown_, width_, height_);
    if (!changed && last_->delayMs + delayMs <= kLongestDelayMs) {
      last_->delayMs += delayMs;
      return true;
    }
    box = changed.value_or(Box{0, 0, 1, 1});  // a frame must show something: one pixel, unchanged
    Settle(*last_);
  }
  Frame frame{box, delayMs, {}};
  const size_t rowBytes = static_cast<size_t>(box.width) * kChannels;
  std::string raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(box.height));
  const size_t stride = static_cast<size_t>(width_) * kChannels;
  const uint8_t* first = rgb.data() + static_cast<size_t>(box.y) * stride + static_cast<size_t>(box.x) * kChannels;
  const int filter = colours_ == Colours::Exact ? PictureFilter(first, stride, rowBytes, box.height) : 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    const uint8_t* row = first + static_cast<size_t>(y - box.y) * stride;
    if (colours_ == Colours::Exact) {
      PutFilteredRow(raw, row, y > box.y ? row - stride : nullptr, rowBytes, filter);
      continue;
    }
    raw.append(reinterpret_cast<const char*>(row), rowBytes);
    for (size_t at = 0; at < rowBytes; at += kChannels) palette_.Count(row[at], row[at + 1], row[at + 2]);
  }
  // Every colour is deflated as runs at zlib's quickest: its usual level takes nearly three times
  // as long for 30% less, and a film that must be small keeps a palette. Kept plain until the
  // palette is chosen, a frame is deflated quickly, to be inflated at the end.
  frame.deflated = Deflate(raw, Z_BEST_SPEED, colours_ == Colours::Exact ? Z_RLE : Z_DEFAULT_STRATEGY);
  last_ = std::move(frame);
  shown_ = std::move(rgb);
  return ok_;
}

void ApngEncoder::Settle(const Frame& frame) {
  if (colours_ == Colours::Palette) {
    ok_ = ok_ && SpillFrame(frame);
  } else {
    if (frames_ == 0) WriteHeader();
    Write(frame);
  }
  ++frames_;
}

// The header says how many frames follow: none yet while they are streamed, patched at the end.
void ApngEncoder::WriteHeader() {
  const bool palette = colours_ == Colours::Palette;
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<uint32_t>(width_));
  PutU32(header, static_cast<uint32_t>(height_));
  // 8 bits a channel (or an index), RGB or a palette's, deflate, filters by row, not interlaced.
  header.append({8, static_cast<char>(palette ? 3 : 2), 0, 0, 0});
  PutChunk(out, "IHDR", header);
  out.append(ControlChunk(frames_));
  if (palette) {
    std::string colours;
    for (const auto& colour : palette_.colours()) colours.append(colour.begin(), colour.end());
    PutChunk(out, "PLTE", colours);
  }
  ok_ = ok_ && out_.Append(out);
}

void ApngEncoder::Write(const Frame& frame) {
  const bool first = sequence_ == 0;
  std::string out;
  std::string fc;
  PutU32(fc, sequence_++);
  PutU32(fc, static_cast<uint32_t>(frame.box.width));
  PutU32(fc, static_cast<uint32_t>(frame.box.height));
  PutU32(fc, static_cast<uint32_t>(frame.box.x));
  PutU32(fc, static_cast<uint32_t>(frame.box.y));
  PutU16(fc, static_cast<uint32_t>(frame.delayMs));
  PutU16(fc, kDelayDenominator);
  fc.append({0, 0});  // leave the frame as it is; its rectangle replaces what was under it
  PutChunk(out, "fcTL", fc);
  const std::string deflated =
      colours_ == Colours::Palette ? Deflate(PaletteRows(frame), Z_BEST_COMPRESSION) : frame.deflated;
  if (first) {
    PutChunk(out, "IDAT", deflated);  // the first frame is the picture a still viewer shows
  } else {
    std::string data;
    PutU32(data, sequence_++);
    data.append(deflated);
    PutChunk(out, "fdAT", data);
  }
  ok_ = ok_ && out_.Append(out);
}

bool ApngEncoder::SpillFrame(const Frame& frame) {
  std::string record;
  for (int field : {frame.box.x, frame.box.y, frame.box.width, frame.box.height, frame.delayMs}) {
    PutU32(record, static_cast<uint32_t>(field));
  }
  PutU32(record, static_cast<uint32_t>(frame.deflated.size()));
  return spill_->Put(record) && spill_->Put(frame.deflated);
}

std::optional<ApngEncoder::Frame> ApngEncoder::UnspillFrame() {
  std::string record;
  if (!spill_->Take(kSpilledFieldCount * 4, record)) return std::nullopt;
  const auto field = [&](size_t n) { return static_cast<int>(GetU32(record, n * 4)); };
  Frame frame{{field(0), field(1), field(2), field(3)}, field(4), {}};
  if (!spill_->Take(GetU32(record, 20), frame.deflated)) return std::nullopt;
  return frame;
}

// The frame's rectangle as rows of palette indices, each unfiltered: neighbouring indices need
// not be near in colour, so predicting them gains nothing.
std::string ApngEncoder::PaletteRows(const Frame& frame) const {
  const size_t rowBytes = static_cast<size_t>(frame.box.width) * kChannels;
  std::string rgb(rowBytes * static_cast<size_t>(frame.box.height), '\0');
  uLongf size = static_cast<uLongf>(rgb.size());
  uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size, reinterpret_cast<const Bytef*>(frame.deflated.data()),
             static_cast<uLong>(frame.deflated.size()));
  std::string rows;
  rows.reserve((static_cast<size_t>(frame.box.width) + 1) * static_cast<size_t>(frame.box.height));
  for (size_t row = 0; row < static_cast<size_t>(frame.box.height); ++row) {
    rows.push_back(0);
    for (size_t at = row * rowBytes; at < (row + 1) * rowBytes; at += kChannels) {
      const auto* p = reinterpret_cast<const uint8_t*>(rgb.data() + at);
      rows.push_back(static_cast<char>(palette_.Index(p[0], p[1], p[2])));
    }
  }
  return rows;
}

// A palette film is written whole here, from its spill, once every colour has been counted.
bool ApngEncoder::Finish() {
  if (finished_ || !last_) return false;
  finished_ = true;
  Settle(*last_);
  if (colours_ == Colours::Palette && ok_) {
    palette_.Choose();
    ok_ = spill_->Rewind();
    WriteHeader();
    for (uint32_t i = 0; ok_ && i < frames_; ++i) {
      const std::optional<Frame> frame = UnspillFrame();
      ok_ = frame.has_value();
      if (ok_) Write(*frame);
    }
  }
  std::string end;
  PutChunk(end, "IEND", {});
  ok_ = ok_ && out_.Append(end) && out_.Overwrite(kControlOffset, ControlChunk(frames_));
  return ok_;
}

}  // namespace platform::film
