// The replay parser: any bytes are either refused with a reason or give a replay that, written
// and parsed again, is the same replay and writes the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "FuzzSupport.hpp"
#include "platform/session/Replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::session::Replay;
  const auto parsed = Replay::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    fuzz::Expect(!reason->empty(), "a refusal without a reason");
    return 0;
  }
  const Replay& replay = std::get<Replay>(parsed);
  const std::string written = replay.ToJson().dump();
  const auto again = Replay::Parse(written);
  if (const auto* reason = std::get_if<std::string>(&again)) fuzz::Fail("a written replay is refused: " + *reason);
  const Replay& back = std::get<Replay>(again);
  fuzz::Expect(back.input == replay.input, "the input changed on the way back");
  fuzz::Expect(back.frames == replay.frames && back.options.maxFrames == replay.options.maxFrames,
               "the frame count changed on the way back");
  fuzz::Expect(back.ToJson().dump() == written, "the replay writes differently once read back");
  return 0;
}
