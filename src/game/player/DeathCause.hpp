#pragma once

namespace game {

// Why a life ended, as the ground check and the arrival test found it.
enum class DeathCause {
  None,          // the life has not ended
  Gap,           // ran over a gap with no ground ahead: a jump across would have saved it
  SquareHigher,  // arrived on a square higher than the one it left: a step up would have met it
  SquareLower,   // arrived on a square lower than the one it left: a step down would have met it
};

}  // namespace game
