// The gesture recogniser under any stream of presses, moves and releases (some at the same time,
// some out of order in time, some not a number): a press gives at most one swipe, a tap comes
// only from a release and only of a press that did not swipe, and the pointers it follows are
// exactly those down.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "FuzzSupport.hpp"
#include "engine/services/GestureRecognizer.hpp"
#include "engine/util/Callback.hpp"

namespace {

enum class Kind { Down, Move, Up };

struct Press {
  int swipes = 0;
};

// Where an event lands: mostly on a phone's screen, at times far off it or not a number at all.
float Coordinate(fuzz::Bytes& in) {
  const uint8_t form = in.Byte();
  const float fine = static_cast<float>(static_cast<int16_t>(in.Byte() << 8 | in.Byte()));
  switch (form % 16) {
    case 0:
      return std::numeric_limits<float>::quiet_NaN();
    case 1:
      return std::numeric_limits<float>::infinity();
    case 2:
      return fine * 1e30f;
    default:
      return fine * 0.1f + 540.0f;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  const float dpi = static_cast<float>(in.Byte()) * 4.0f - 40.0f;  // a few are no density at all
  const bool overGui = in.Byte() % 2 == 0;
  engine::GestureRecognizer gestures([overGui](engine::Vector2 point) { return overGui && point.y > 1500.0f; }, dpi);

  std::map<int, Press> down;
  std::optional<double> lastTime;
  int current = -1;  // the pointer of the event being handed over
  Kind currentKind = Kind::Down;
  gestures.onSwipe.Add(engine::Callback<const engine::Finger&>::Lambda([&](const engine::Finger& finger) {
    fuzz::Expect(currentKind != Kind::Down && finger.index == current, "a swipe of another pointer, or on a press");
    fuzz::Expect(++down.at(current).swipes == 1, "a second swipe in one press");
  }));
  gestures.onTap.Add(engine::Callback<const engine::Finger&>::Lambda([&](const engine::Finger& finger) {
    fuzz::Expect(currentKind == Kind::Up && finger.index == current, "a tap that is not a release of its pointer");
    fuzz::Expect(down.at(current).swipes == 0, "a tap from a press that swiped");
    fuzz::Expect(finger.tapCount >= 1, "a tap that counts no tap");
  }));

  double time = 0.0;
  while (!in.empty()) {
    const uint8_t op = in.Byte();
    const Kind kind = static_cast<Kind>(op % 3);
    const int pointer = (op >> 2) % 5 - 1;  // -1 is a pointer no platform gives, yet one all the same
    // Mostly forward by up to half a second, now and then back in time.
    time += (op & 0x80) && (op & 0x40) ? -0.05 : static_cast<double>(in.Byte()) / 500.0;
    const engine::Vector2 at{Coordinate(in), Coordinate(in)};

    const bool known = down.contains(pointer);
    const bool checked = kind == Kind::Down || known;  // an unknown pointer's move or release is dropped first
    const bool sane = checked && std::isfinite(at.x) && std::isfinite(at.y) && (!lastTime || time >= *lastTime);
    if (sane) lastTime = time;
    current = pointer;
    currentKind = kind;
    if (kind == Kind::Down && sane) down[pointer] = Press{};
    switch (kind) {
      case Kind::Down:
        gestures.PointerDown(pointer, at, time);
        break;
      case Kind::Move:
        gestures.PointerMove(pointer, at, time);
        break;
      case Kind::Up:
        gestures.PointerUp(pointer, at, time);
        break;
    }
    if (kind == Kind::Up && sane) down.erase(pointer);
    fuzz::Expect(gestures.activePointers() == static_cast<int>(down.size()),
                 "follows " + std::to_string(gestures.activePointers()) + " pointers, " + std::to_string(down.size()) +
                     " are down");
  }
  return fuzz::Done();
}
