// The whole game under any stream of pointer events and commands, on any seed, advertisement mode,
// frame time and screen: it never crashes, and the same stream played twice gives the same run,
// frame by frame, to the last bit of every object's pose.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "SceneDigest.hpp"
#include "engine/log/Log.hpp"
#include "game/core/GameManager.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

using platform::session::CommandEvent;
using platform::session::InputEvent;
using platform::session::PointerEvent;
using platform::session::SessionOptions;

// Three seconds of play at most at the platforms' frame time, so an input played twice takes a few
// milliseconds and the fuzzer tries thousands a minute; longer frames reach later parts of a run in
// as many frames.
constexpr uint64_t kMaxFrames = 180;
// Frames played after the last input, to see what it led to.
constexpr uint64_t kTailFrames = 30;
// The whole scene is fingerprinted every few frames, the figure and the camera every frame: a run
// that parts ways shows it within those frames, and the walk over the scene, the dearest part of
// a fingerprint, costs a quarter as much.
constexpr uint64_t kWholeSceneEvery = 4;
// The press of play and, once the tutorial takes presses, of its start, at the platforms' frame
// time: the run is under way by the frame after them.
constexpr uint64_t kUnderWayFrames = 35;
constexpr float kFrameTimes[] = {SessionOptions::kFrameTime, 1.0f / 30.0f, 1.0f / 120.0f, 0.1f, 1e-4f};

struct Stream {
  SessionOptions options;
  std::vector<InputEvent> input;
};

// Where a byte puts the pointer along a screen's side: 16 to 240 spans it, the rest lies off it.
float Along(uint8_t byte, int side) { return (static_cast<float>(byte) - 16.0f) * static_cast<float>(side) / 224.0f; }

// A tap, as the pilot makes one: down, and up in the next frame.
void Press(Stream& stream, uint64_t frame, engine::Vector2 at) {
  stream.input.emplace_back(PointerEvent{frame, PointerEvent::Kind::Down, 0, at});
  stream.input.emplace_back(PointerEvent{frame + 1, PointerEvent::Kind::Up, 0, at});
}

// The header: seed, then one byte for the advertisement mode, frame time, screen and whether the
// stream starts with a run under way. Then four bytes an input: how many frames after the last one
// it comes (low half of the first byte) and what it is (high half), the pointer, and where on the
// screen; the last kind sets the frame time from that frame on instead.
Stream Read(fuzz::Bytes& in) {
  Stream stream;
  SessionOptions& options = stream.options;
  options.seed = in.Word();
  const uint8_t setup = in.Byte();
  options.ads = static_cast<SessionOptions::Ads>(setup % 3);
  float frameTime = kFrameTimes[setup / 3 % 5];
  constexpr int kScreens[][2] = {{1080, 1920}, {720, 1280}, {1920, 1080}};
  options.screenWidth = kScreens[setup / 15 % 3][0];
  options.screenHeight = kScreens[setup / 15 % 3][1];
  const auto at = [&](uint8_t x, uint8_t y) {
    return engine::Vector2{Along(x, options.screenWidth), Along(y, options.screenHeight)};
  };
  std::vector<float>& frameTimes = options.frameTimes;

  uint64_t frame = 1;
  if (setup / 45 % 2 == 1) {
    Press(stream, frame, at(0x80, 0x98));
    Press(stream, frame + kUnderWayFrames - 4, at(0x80, 0x99));
    frame += kUnderWayFrames;
    frameTimes.resize(kUnderWayFrames, SessionOptions::kFrameTime);
  }
  while (!in.empty()) {
    const uint8_t head = in.Byte();
    frame += head & 0x0f;
    if (frame > kMaxFrames - kTailFrames) break;
    const int pointer = in.Byte() % 3;
    const uint8_t x = in.Byte();
    const uint8_t y = in.Byte();
    const int what = head >> 4;
    if (what < 3) {
      stream.input.emplace_back(PointerEvent{frame, static_cast<PointerEvent::Kind>(what), pointer, at(x, y)});
    } else if (what < 8) {
      stream.input.emplace_back(CommandEvent{frame, static_cast<CommandEvent::Kind>(what - 3)});
    } else if (what < 15) {
      stream.input.emplace_back(PointerEvent{frame, PointerEvent::Kind::Move, pointer, at(x, y)});
    } else {
      frameTimes.resize(frame - 1, frameTime);
      frameTime = kFrameTimes[x % 5];
    }
  }
  options.maxFrames = std::min(frame + kTailFrames, kMaxFrames);
  frameTimes.resize(options.maxFrames, frameTime);
  return stream;
}

// What a play showed: a fingerprint of each frame, of the scene and of the run's numbers and log,
// and each run's summary as it ended.
struct Played {
  std::vector<uint64_t> frames;
  std::vector<std::string> runs;
};

Played Play(const Stream& stream) {
  const auto session = platform::headless::HeadlessSession::Create(stream.options);
  if (!session) fuzz::Fail("no session: set TMPDIR to a writable folder");
  platform::session::GameSession& game = session->game();
  const content::MainScene& main = game.main();
  const game::GameManager& state = *main.gameManager;
  Played played;
  game.onRun = [&](const platform::session::RunSummary& summary) { played.runs.push_back(summary.ToJson().dump()); };
  engine::Log::Clear();
  size_t next = 0;
  for (uint64_t frame = 1; frame <= stream.options.maxFrames; ++frame) {
    for (; next < stream.input.size() && platform::session::FrameOf(stream.input[next]) == frame; ++next) {
      game.Queue(stream.input[next]);
    }
    game.Step(stream.options.FrameTime(frame));
    fuzz::SceneDigest digest;
    digest.AddClock(game.scene());
    if (frame % kWholeSceneEvery == 0 || frame == stream.options.maxFrames) {
      digest.AddObjects(game.scene());
    } else {
      digest.Add(main.player->transform());
      digest.Add(main.camera->transform());
    }
    for (const int32_t number : {state.score, state.diamonds, state.diamondsPlus, int32_t{state.isPlay}}) {
      digest.Add(static_cast<uint64_t>(number));
    }
    digest.Add(uint64_t{engine::Log::Entries().size()});
    played.frames.push_back(digest.value());
  }
  game.Finish();
  return played;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  const Stream stream = Read(in);
  const Played first = Play(stream);
  const Played second = Play(stream);
  size_t frame = 0;
  while (frame < first.frames.size() && first.frames[frame] == second.frames[frame]) ++frame;
  // A whole-scene fingerprint may be the first to show what began a few frames before it.
  if (frame < first.frames.size()) {
    fuzz::Fail("the same stream played twice differs by frame " + std::to_string(frame + 1));
  }
  fuzz::Expect(first.runs == second.runs, "the same stream played twice ends its runs differently");
  return fuzz::Done();
}
