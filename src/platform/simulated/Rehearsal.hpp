#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/track/TrackGeometry.hpp"

namespace platform::simulated {

// The squares around the figure by column, counted from the figure's own: the one behind, its
// own, and the next two.
inline constexpr int kBehind = 0;
inline constexpr int kHere = 1;
inline constexpr int kNext = 2;
inline constexpr int kColumns = 4;

inline constexpr float kSquareHalfWidth = game::track_geometry::kSquareWidth * 0.5f;

// Whether the square at `squareX` lies under a point at `x`, edges included, as the game's rays find it.
inline bool Covers(float squareX, float x) {
  return squareX - kSquareHalfWidth <= x && x <= squareX + kSquareHalfWidth;
}

// A move under way: where it takes its object, and how many steps it has taken.
struct Mover {
  float targetX = 0.0f;
  float targetY = 0.0f;
  int steps = 0;
  bool heightOnly = false;  // the figure runs fast enough that a move only lifts or lowers it
  float lastX = 0.0f;       // where the move set its object last
  float lastY = 0.0f;
  bool startedThisFrame = false;  // a move started by a gesture takes its next step in the next frame
  bool operator==(const Mover&) const = default;
};

struct SeenSquare {
  bool seen = false;  // on screen
  bool active = false;
  float x = 0.0f;
  float y = 0.0f;
  std::optional<Mover> move;
  bool operator==(const SeenSquare&) const = default;
};

// What the bot knows when a frame is about to run: the squares it sees, the figure, its own hand.
struct Situation {
  uint64_t frame = 0;
  float frameTime = 0.0f;
  float speed = 0.0f;                                     // of the figure's run
  float moveSpeed = 0.0f;                                 // of a square's move, world units a second
  std::array<std::array<SeenSquare, kColumns>, 2> lanes;  // 0 the bottom lane, 1 the top lane
  float figureX = 0.0f;
  float figureY = 0.0f;
  int lane = 0;
  int judgedColumn = kHere;   // the column the last arrival was judged on
  std::optional<Mover> move;  // the figure's part of its last move, until that move has ended
  uint64_t handReadyAt = 0;   // the first frame the finger can tap or swipe
  uint64_t handDownAt = 0;    // when the finger went down; a tap must lift it soon after
};

// The lane to cross each of the next two columns in.
using Plan = std::array<int, 2>;

struct Action {
  enum class Kind { None, Tap, Raise, Lower, Refresh };  // Raise and Lower move the square in world y
  Kind kind = Kind::None;
  uint64_t frame = 0;
};

struct Outcome {
  int passed = 0;    // arrivals that pass, up to the second column ahead
  int gestures = 0;  // taps and swipes it takes
  bool died = false;
  Action first;       // the first thing the hand does
  uint64_t last = 0;  // the frame of the last gesture
  uint64_t end = 0;   // the frame of the death, or of the last arrival judged
};

// Plays a plan forward frame by frame the way the game moves things, as a player comes to know
// it: a move lifts or lowers the square and the figure by one level at the move speed and holds
// the figure back while it runs slower than that; a jump lands on the other lane's square of the
// same column; every arrival on a new square is judged against the square behind it; running off
// a square towards a gap is a fall. The plans crossing the next column in `firstLane` play alike
// until the second column's lane matters, so both are played at once: the outcomes of crossing
// the second column in the bottom lane and in the top lane.
std::array<Outcome, 2> Rehearse(const Situation& situation, int firstLane);

}  // namespace platform::simulated
