#pragma once

namespace game::figure_state {

// The states of the figure's animator, by the names the game plays them by; the scene data gives
// their lengths.
inline constexpr const char* kDie = "Die";
inline constexpr const char* kPlayerAppear = "PlayerAppear";
inline constexpr const char* kChangeRole = "ChangeRole";

}  // namespace game::figure_state
