/*
 * Packs a replay into a binary layout and reads it back. Both directions walk the same field
 * order: magic, version, options, frame count, frame times, then inputs, so a change to one side
 * needs the same change on the other. Reading goes through a checking wrapper that throws at the
 * first bad field, and the public entry point turns that into a message. Enum values are stored as
 * numbers, so renumbering an enum changes what existing files mean.
 */
#include <cmath>

#include "platform/session/ByteLayout.hpp"
#include "platform/session/Replay.hpp"

namespace platform::session {
namespace {

// Tags after an input's frame: the pointer kinds as they are, the commands from here on.
constexpr uint64_t kFirstCommandTag = 100;

struct Refused {
  std::string reason;
};

// Turns a value that is missing or out of range into a Refused; `what` names the field at the
// start or end of the message.
class CompactReader {
 public:
  explicit CompactReader(std::string_view bytes) : in_(bytes) {}

  uint64_t Number(const char* what, uint64_t low, uint64_t high) {
    const auto value = in_.Number();
    if (!value) throw Refused{std::string("the file ends inside ") + what};
    if (*value < low || *value > high) throw Refused{std::string(what) + " is out of range"};
    return *value;
  }
  float Float(const char* what) {
    const auto value = in_.Float();
    if (!value) throw Refused{std::string("the file ends inside ") + what};
    return *value;
  }
  float FrameTime() {
    const float seconds = Float("a frame time");
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(seconds > 0.0f && seconds <= 1.0f)) throw Refused{"a frame time must lie in (0, 1] s"};
    return seconds;
  }
  float Coordinate() {
    const float position = Float("a pointer position");
    if (!(std::fabs(position) <= Replay::kMaxCoordinate)) {
      throw Refused{"a pointer position must be a number within a million pixels"};
    }
    return position;
  }
  ByteReader& in() { return in_; }

 private:
  ByteReader in_;
};

Replay ReplayIn(std::string_view bytes) {
  CompactReader in(bytes);
  if (in.in().Raw(Replay::kCompactMagic.size()) != Replay::kCompactMagic) throw Refused{"not a compact replay"};
  const uint64_t version = in.Number("version", 0, UINT64_MAX);
  // Checked before the other fields, since another version may lay them out or play them
  // differently.
  if (version != Replay::kVersion) throw Refused{"unknown replay version " + std::to_string(version)};
  Replay replay;
  SessionOptions& options = replay.options;
  options.seed = in.Number("seed", 0, UINT64_MAX);
  options.runs = static_cast<int>(in.Number("runs", 1, 1'000'000));
  options.ads = static_cast<SessionOptions::Ads>(in.Number("ads", 0, static_cast<uint64_t>(SessionOptions::Ads::Skip)));
  options.screenWidth = static_cast<int>(in.Number("screen width", 1, SessionOptions::kMaxScreenSide));
  options.screenHeight = static_cast<int>(in.Number("screen height", 1, SessionOptions::kMaxScreenSide));
  replay.frames = in.Number("frames", 0, SessionOptions::kMaxFrames);
  options.maxFrames = replay.frames;
  // Every count is bounded by the bytes left, so a short file cannot ask for a long list.
  const uint64_t frameTimes = in.Number("the frame time count", 0, bytes.size() / 4);
  // A count of zero means one fixed frame time follows; otherwise that many are listed.
  if (frameTimes == 0) options.frameTime = in.FrameTime();
  for (uint64_t i = 0; i < frameTimes; ++i) options.frameTimes.push_back(in.FrameTime());
  // The shortest input is a command, a frame step and a tag, so each takes at least two bytes.
  const uint64_t inputs = in.Number("the input count", 0, bytes.size() / 2);
  replay.input.reserve(inputs);
  uint64_t frame = 0;
  for (uint64_t i = 0; i < inputs; ++i) {
    // Frames are told as steps from the one before, so input is in frame order by its layout.
    frame += in.Number("an input's frame", frame == 0 ? 1 : 0, replay.frames - std::min(frame, replay.frames));
    const uint64_t tag =
        in.Number("an input's kind", 0, kFirstCommandTag + static_cast<uint64_t>(CommandEvent::Kind::CloseAd));
    if (tag >= kFirstCommandTag) {
      replay.input.emplace_back(CommandEvent{frame, static_cast<CommandEvent::Kind>(tag - kFirstCommandTag)});
      continue;
    }
    // Tags 0 to 2 are down, move and up; 3 to 99 pass the range check above but name nothing.
    if (tag > static_cast<uint64_t>(PointerEvent::Kind::Up)) throw Refused{"an input's kind is out of range"};
    PointerEvent event;
    event.frame = frame;
    event.kind = static_cast<PointerEvent::Kind>(tag);
    event.pointer = static_cast<int>(in.Number("an event's pointer", 0, 9));
    event.position.x = in.Coordinate();
    event.position.y = in.Coordinate();
    replay.input.emplace_back(event);
  }
  if (!in.in().AtEnd()) throw Refused{"the file goes on past its last input"};
  return replay;
}

}  // namespace

std::string Replay::Compact() const {
  ByteWriter out;
  out.Raw(kCompactMagic);
  out.Number(kVersion);
  for (const uint64_t value : {options.seed, static_cast<uint64_t>(options.runs), static_cast<uint64_t>(options.ads),
                               static_cast<uint64_t>(options.screenWidth), static_cast<uint64_t>(options.screenHeight),
                               frames, static_cast<uint64_t>(options.frameTimes.size())}) {
    out.Number(value);
  }
  if (options.frameTimes.empty()) out.Float(options.frameTime);
  for (const float frameTime : options.frameTimes) out.Float(frameTime);
  out.Number(input.size());
  uint64_t frame = 0;
  for (const InputEvent& each : input) {
    // Relies on the input being in frame order: an earlier frame would wrap this unsigned
    // difference to a huge step.
    out.Number(FrameOf(each) - frame);
    frame = FrameOf(each);
    if (const auto* pointer = std::get_if<PointerEvent>(&each)) {
      out.Number(static_cast<uint64_t>(pointer->kind));
      out.Number(static_cast<uint64_t>(pointer->pointer));
      out.Float(pointer->position.x);
      out.Float(pointer->position.y);
    } else {
      out.Number(kFirstCommandTag + static_cast<uint64_t>(std::get<CommandEvent>(each).kind));
    }
  }
  return out.Take();
}

std::variant<Replay, std::string> Replay::FromCompact(std::string_view bytes) {
  try {
    return ReplayIn(bytes);
  } catch (const Refused& refused) {
    return refused.reason;
  }
}

}  // namespace platform::session
