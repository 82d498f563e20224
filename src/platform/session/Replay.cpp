#include "platform/session/Replay.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace platform::session {
namespace {

constexpr uint64_t kMaxFrames = SessionOptions::kMaxFrames;
constexpr int kMaxScreenSide = SessionOptions::kMaxScreenSide;
constexpr float kMaxCoordinate = Replay::kMaxCoordinate;

const char* KindName(PointerEvent::Kind kind) {
  switch (kind) {
    case PointerEvent::Kind::Down:
      return "down";
    case PointerEvent::Kind::Move:
      return "move";
    case PointerEvent::Kind::Up:
      return "up";
  }
  return "down";
}

// Thrown while parsing with the reason the replay is refused.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw Refused(std::string("missing \"") + key + "\"");
  return object.at(key);
}

template <class Int>
Int IntegerIn(const nlohmann::json& value, const char* what, Int low, Int high) {
  if (!value.is_number_integer()) throw Refused(std::string(what) + " must be a whole number");
  // Compared in the widest type of the value's own sign, so no bound wraps around.
  const bool inRange =
      value.is_number_unsigned()
          ? value.get<uint64_t>() <= static_cast<uint64_t>(high) &&
                (low <= 0 || value.get<uint64_t>() >= static_cast<uint64_t>(low))
          : value.get<int64_t>() >= static_cast<int64_t>(low) && value.get<int64_t>() <= static_cast<int64_t>(high);
  if (!inRange) throw Refused(std::string(what) + " is out of range");
  return value.get<Int>();
}

// A JSON number as the float the session will use, or nothing when it has none (NaN, or too large
// to narrow). The range checks then apply to that float: 1e-300 s is 0 as a float.
std::optional<float> AsFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(number);
}

float FrameTimeOf(const nlohmann::json& value) {
  const std::optional<float> seconds = AsFloat(value);
  if (!seconds || !(*seconds > 0.0f && *seconds <= 1.0f)) throw Refused("a frame time must lie in (0, 1] s");
  return *seconds;
}

float Coordinate(const nlohmann::json& value) {
  const std::optional<float> position = AsFloat(value);
  if (!position || !(std::fabs(*position) <= kMaxCoordinate)) {
    throw Refused("a pointer position must be a number within a million pixels");
  }
  return *position;
}

PointerEvent EventOf(const nlohmann::json& value, uint64_t frames) {
  PointerEvent event;
  event.frame = IntegerIn<uint64_t>(Member(value, "frame"), "an event's frame", 1, frames);
  const auto& kind = Member(value, "kind");
  if (kind == "down") {
    event.kind = PointerEvent::Kind::Down;
  } else if (kind == "move") {
    event.kind = PointerEvent::Kind::Move;
  } else if (kind == "up") {
    event.kind = PointerEvent::Kind::Up;
  } else {
    throw Refused("an event's kind must be \"down\", \"move\" or \"up\"");
  }
  event.pointer = IntegerIn<int>(Member(value, "pointer"), "an event's pointer", 0, 9);
  event.position = {Coordinate(Member(value, "x")), Coordinate(Member(value, "y"))};
  return event;
}

CommandEvent CommandOf(const nlohmann::json& value, uint64_t frames) {
  CommandEvent command;
  command.frame = IntegerIn<uint64_t>(Member(value, "frame"), "a command's frame", 1, frames);
  const auto kind = CommandEvent::KindNamed(Member(value, "command").get<std::string>());
  if (!kind) throw Refused("unknown command " + Member(value, "command").dump());
  command.kind = *kind;
  return command;
}

bool IsCommand(const nlohmann::json& value) { return value.is_object() && value.contains("command"); }

// One entry of the list in frame order, as the session met it; an entry with a "command" is a command.
void AddInput(std::vector<InputEvent>& list, const nlohmann::json& value, uint64_t frames) {
  if (IsCommand(value)) {
    list.emplace_back(CommandOf(value, frames));
  } else {
    list.emplace_back(EventOf(value, frames));
  }
  if (list.size() > 1 && FrameOf(list.back()) < FrameOf(list[list.size() - 2])) {
    throw Refused("input must be in frame order");
  }
}

std::vector<InputEvent> InputOf(const nlohmann::json& values, uint64_t frames) {
  if (!values.is_array()) throw Refused("input must be a list");
  std::vector<InputEvent> list;
  for (const auto& value : values) AddInput(list, value, frames);
  return list;
}

const char* FrameOutOfRange(bool command) {
  return command ? "a command's frame is out of range" : "an event's frame is out of range";
}

// The input list read entry by entry while the text is parsed, each entry dropped from the
// document once read, so a long session's replay is never held whole. Entries are checked
// against the largest frame count; the session's own count, known only once the whole document
// is in, is checked afterwards in the same order, so a file is refused for the same reason.
class StreamedInput {
 public:
  // The parser's callback: false drops what was just parsed from the document.
  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (depth == 1 && event == Event::key) {
      const bool input = parsed == "input";
      if (input) *this = StreamedInput{};  // the last "input" of the document is the one that counts
      atInput_ = input;
      return true;
    }
    if (depth == 1 && atInput_ && event == Event::array_start) inList_ = true;
    if (depth == 1 && atInput_ && event == Event::array_end) {
      inList_ = false;
      streamed_ = true;
    }
    const bool entryDone = event == Event::object_end || event == Event::array_end || event == Event::value;
    if (!inList_ || depth != 2 || !entryDone) return true;
    if (!failure_) Read(parsed);
    return false;
  }

  bool streamed() const { return streamed_; }

  // The list, or the reason the document's input refuses it given its frame count.
  std::vector<InputEvent> Take(uint64_t frames) {
    for (const InputEvent& input : list_) {
      if (FrameOf(input) > frames) throw Refused(FrameOutOfRange(std::holds_alternative<CommandEvent>(input)));
    }
    if (failure_) {
      if (failedFrame_ && *failedFrame_ > frames) throw Refused(FrameOutOfRange(failedCommand_));
      throw Refused(*failure_);
    }
    return std::move(list_);
  }

 private:
  void Read(const nlohmann::json& value) {
    try {
      AddInput(list_, value, kMaxFrames);
      return;
    } catch (const Refused& refused) {
      failure_ = refused.what();
    } catch (const nlohmann::json::exception& wrongType) {
      failure_ = std::string("a value has the wrong type: ") + wrongType.what();
    }
    // Read whole, the entry would have been refused for its frame first, had that been past the end.
    failedCommand_ = IsCommand(value);
    if (value.is_object() && value.contains("frame") && value.at("frame").is_number_unsigned()) {
      failedFrame_ = value.at("frame").get<uint64_t>();
    }
  }

  std::vector<InputEvent> list_;
  std::optional<std::string> failure_;
  std::optional<uint64_t> failedFrame_;
  bool failedCommand_ = false;
  bool atInput_ = false;
  bool inList_ = false;
  bool streamed_ = false;
};

// `streamed` holds the input list when the parser took it out of the document as it went.
Replay ReplayOf(const nlohmann::json& root, StreamedInput* streamed) {
  const int version = IntegerIn<int>(Member(root, "version"), "version", 0, 1'000'000);
  if (version == 1) {
    throw Refused(
        "replay version 1 was recorded by an older build, which applied input before its frame; "
        "this build plays version 3 only");
  }
  if (version == 2) {
    throw Refused(
        "replay version 2 was recorded by an older build, whose second-chance offer took a press at once; "
        "this build plays version 3 only");
  }
  if (version != Replay::kVersion) throw Refused("unknown replay version " + std::to_string(version));
  Replay replay;
  SessionOptions& options = replay.options;
  options.seed = IntegerIn<uint64_t>(Member(root, "seed"), "seed", 0, UINT64_MAX);
  options.runs = IntegerIn<int>(Member(root, "runs"), "runs", 1, 1'000'000);
  if (!SessionOptions::ParseAds(Member(root, "ads").get<std::string>(), options.ads)) {
    throw Refused("ads must be \"ready\", \"never\" or \"skip\"");
  }
  const auto& screen = Member(root, "screen");
  options.screenWidth = IntegerIn<int>(Member(screen, "width"), "screen width", 1, kMaxScreenSide);
  options.screenHeight = IntegerIn<int>(Member(screen, "height"), "screen height", 1, kMaxScreenSide);
  replay.frames = IntegerIn<uint64_t>(Member(root, "frames"), "frames", 0, kMaxFrames);
  options.maxFrames = replay.frames;
  const auto& frameTime = Member(root, "frameTime");
  if (frameTime.is_array()) {
    if (frameTime.empty()) throw Refused("frameTime must not be an empty list");
    for (const auto& value : frameTime) options.frameTimes.push_back(FrameTimeOf(value));
  } else {
    options.frameTime = FrameTimeOf(frameTime);
  }
  const auto& input = Member(root, "input");
  replay.input = streamed && streamed->streamed() && input.is_array() ? streamed->Take(replay.frames)
                                                                      : InputOf(input, replay.frames);
  return replay;
}

nlohmann::json InputJson(const PointerEvent& e) {
  return {
      {"frame", e.frame}, {"kind", KindName(e.kind)}, {"pointer", e.pointer}, {"x", e.position.x}, {"y", e.position.y}};
}

nlohmann::json InputJson(const CommandEvent& c) {
  return {{"frame", c.frame}, {"command", CommandEvent::Name(c.kind)}};
}

std::variant<Replay, std::string> Checked(const nlohmann::json& root, StreamedInput* streamed) {
  try {
    return ReplayOf(root, streamed);
  } catch (const Refused& refused) {
    return std::string(refused.what());
  } catch (const nlohmann::json::exception& wrongType) {
    return std::string("a value has the wrong type: ") + wrongType.what();
  }
}

}  // namespace

nlohmann::json Replay::ToJson() const {
  nlohmann::json inputList = nlohmann::json::array();
  for (const InputEvent& event : input) {
    inputList.push_back(std::visit([](const auto& e) { return InputJson(e); }, event));
  }
  nlohmann::json frameTime = options.frameTime;
  if (!options.frameTimes.empty()) frameTime = options.frameTimes;
  return {{"version", kVersion},
          {"seed", options.seed},
          {"runs", options.runs},
          {"ads", SessionOptions::AdsName(options.ads)},
          {"screen", {{"width", options.screenWidth}, {"height", options.screenHeight}}},
          {"frames", frames},
          {"frameTime", frameTime},
          {"input", inputList}};
}

std::variant<Replay, std::string> Replay::Parse(const std::string& text) {
  StreamedInput streamed;
  const nlohmann::json root = nlohmann::json::parse(
      text,
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        return streamed(depth, event, parsed);
      },
      false);
  if (root.is_discarded()) return std::string("not valid JSON");
  return Checked(root, &streamed);
}

std::variant<Replay, std::string> Replay::FromJson(const nlohmann::json& root) { return Checked(root, nullptr); }

}  // namespace platform::session
