// The whole game under any stream of pointer events and commands, on any seed, advertisement mode,
// frame time and screen: it never crashes, and the same stream played twice gives the same run,
// frame by frame, to the last bit of its trace.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

using platform::session::CommandEvent;
using platform::session::InputEvent;
using platform::session::PointerEvent;
using platform::session::SessionOptions;

// Ten seconds of play at most: the title, the tutorial and the first squares of a run. The game
// runs about 800 frames a second under the fuzzer, so an input played twice takes up to 1.5 s.
constexpr uint64_t kMaxFrames = 600;
// Frames played after the last input, to see what it led to.
constexpr uint64_t kTailFrames = 60;

struct Stream {
  SessionOptions options;
  std::vector<InputEvent> input;
};

// The header: seed, advertisement mode, frame time and screen. Then four bytes an input: how many
// frames after the last one it comes (low half of the first byte) and what it is (high half), the
// pointer, and where on the screen (16 to 240 spans it; the rest lies off it).
Stream Read(fuzz::Bytes& in) {
  Stream stream;
  SessionOptions& options = stream.options;
  options.seed = in.Word();
  const uint8_t setup = in.Byte();
  options.ads = static_cast<SessionOptions::Ads>(setup % 3);
  constexpr float kFrameTimes[] = {SessionOptions::kFrameTime, 1.0f / 30.0f, 1.0f / 120.0f, 0.1f, 1e-4f};
  options.frameTime = kFrameTimes[setup / 3 % 5];
  constexpr int kScreens[][2] = {{1080, 1920}, {720, 1280}, {1920, 1080}};
  options.screenWidth = kScreens[setup / 15 % 3][0];
  options.screenHeight = kScreens[setup / 15 % 3][1];

  uint64_t frame = 1;
  while (!in.empty()) {
    const uint8_t head = in.Byte();
    frame += head & 0x0f;
    if (frame > kMaxFrames - kTailFrames) break;
    const int pointer = in.Byte() % 3;
    const auto along = [](uint8_t byte, int side) { return (static_cast<float>(byte) - 16.0f) * side / 224.0f; };
    const engine::Vector2 at{along(in.Byte(), options.screenWidth), along(in.Byte(), options.screenHeight)};
    const int what = head >> 4;
    if (what < 3) {
      stream.input.emplace_back(PointerEvent{frame, static_cast<PointerEvent::Kind>(what), pointer, at});
    } else if (what < 8) {
      stream.input.emplace_back(CommandEvent{frame, static_cast<CommandEvent::Kind>(what - 3)});
    } else {
      stream.input.emplace_back(PointerEvent{frame, PointerEvent::Kind::Move, pointer, at});
    }
  }
  options.maxFrames = std::min(frame + kTailFrames, kMaxFrames);
  return stream;
}

std::string Play(const Stream& stream) {
  std::ostringstream trace;
  const auto session = platform::headless::HeadlessSession::Create(stream.options, &trace);
  if (!session) fuzz::Fail("no session: set TMPDIR to a writable folder");
  session->Run(
      [&](const platform::session::RunSummary& summary) { trace << "run " << summary.ToJson().dump() << "\n"; },
      &stream.input);
  return trace.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  const Stream stream = Read(in);
  const std::string first = Play(stream);
  const std::string second = Play(stream);
  if (first != second) {
    size_t line = 1;
    for (size_t i = 0; i < first.size() && i < second.size() && first[i] == second[i]; ++i) line += first[i] == '\n';
    fuzz::Fail("the same stream played twice differs at trace line " + std::to_string(line));
  }
  return fuzz::Done();
}
