/*
 * Feeds hand-made SDL events to a PointerMapper and compares the pointer events that come out.
 * Mouse events carry window points and finger events fractions of the window, and both must end up
 * in drawable pixels. The mapper remembers what is pressed from one event to the next, so each
 * test passes a whole sequence in order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/desktop/PointerMapper.hpp"

namespace {

using Kind = platform::session::PointerEvent::Kind;

// A window of 540 x 960 points drawn at twice the density, as on a high-density display.
constexpr desktop::WindowSizes kHighDensity{540, 960, 1080, 1920};

// The event starts zeroed, so fields not set here are 0. A `which` of SDL_TOUCH_MOUSEID marks a
// mouse event that SDL made from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Here x and y run from 0 to 1 across the window, unlike the whole points of the mouse helpers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// One mapper sees all the events. Those it maps to nothing are left out, so the result can be
// shorter than the input.
std::vector<platform::session::PointerEvent> MapAll(const std::vector<SDL_Event>& events) {
  desktop::PointerMapper mapper;
  std::vector<platform::session::PointerEvent> mapped;
  for (const SDL_Event& event : events) {
    if (const auto pointer = mapper.Map(event, kHighDensity)) mapped.push_back(*pointer);
  }
  return mapped;
}

TEST(PointerMapperTest, TheMouseDragsInDrawablePixelsFromAPressToItsRelease) {
  const auto mapped = MapAll({Motion(10, 10), Button(SDL_MOUSEBUTTONDOWN, 100, 200), Motion(150, 210),
                              Button(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                              Button(SDL_MOUSEBUTTONUP, 160, 220), Motion(170, 230)});
  // Six events give three: motion before the press and after the release is dropped, as is the
  // right button. Point (100, 200) becomes pixel (200, 400) at double density.
  const std::vector<platform::session::PointerEvent> expected = {
      {0, Kind::Down, 0, {200.0f, 400.0f}}, {0, Kind::Move, 0, {300.0f, 420.0f}}, {0, Kind::Up, 0, {320.0f, 440.0f}}};
  EXPECT_EQ(mapped, expected);
}

TEST(PointerMapperTest, ATouchCountsOnceThoughSdlAlsoReportsItAsAMouse) {
  const auto mapped =
      MapAll({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Button(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
              Finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f), Motion(405, 240, SDL_TOUCH_MOUSEID),
              Finger(SDL_FINGERUP, 77, 0.75f, 0.5f), Button(SDL_MOUSEBUTTONUP, 405, 480, SDL_TOUCH_MOUSEID)});
  // The finger's 0.5 of 1080 and 0.25 of 1920 give (540, 480), the same place as the mouse copy's
  // point (270, 240). Only the finger's events remain, as pointer 1; the mouse is pointer 0.
  const std::vector<platform::session::PointerEvent> expected = {
      {0, Kind::Down, 1, {540.0f, 480.0f}}, {0, Kind::Move, 1, {810.0f, 480.0f}}, {0, Kind::Up, 1, {810.0f, 960.0f}}};
  EXPECT_EQ(mapped, expected);
}

TEST(PointerMapperTest, EachFingerTakesTheLowestFreePointerAndUnknownFingersAreDropped) {
  const auto mapped = MapAll({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 9, 0.2f, 0.2f),
                              Finger(SDL_FINGERUP, 5, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 5, 0.3f, 0.3f),
                              Finger(SDL_FINGERDOWN, 3, 0.4f, 0.4f), Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)});
  std::vector<int> pointers;
  for (const auto& event : mapped) pointers.push_back(event.pointer);
  // Finger 5 takes pointer 1 and finger 9 takes 2. Lifting 5 frees 1, its later motion is dropped,
  // and finger 3 takes 1 again.
  EXPECT_EQ(pointers, (std::vector<int>{1, 2, 1, 1}));
  // The release of finger 42, which never went down, must add nothing after finger 3's press.
  EXPECT_EQ(mapped.back().kind, Kind::Down);
}

TEST(PointerMapperTest, FingersBeyondTheLastPointerAreNotFollowed) {
  std::vector<SDL_Event> events;
  for (SDL_FingerID id = 0; id < 10; ++id) events.push_back(Finger(SDL_FINGERDOWN, id, 0.5f, 0.5f));
  events.push_back(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
  const auto mapped = MapAll(events);
  // Ten fingers go down but only eight get pointers. Finger 9 got none, so its release is dropped
  // as well.
  ASSERT_EQ(mapped.size(), 8u);
  EXPECT_EQ(mapped.back().pointer, desktop::PointerMapper::kLastFinger);
}

}  // namespace
