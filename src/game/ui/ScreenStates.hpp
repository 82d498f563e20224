#pragma once

namespace game::screen_state {

// The states of the screens' animator, by the names the game plays them by. The scene data gives
// each its length and events; a state the game plays on a layer of its choosing has that layer as
// its own, so whoever reads the animator finds it there.
inline constexpr const char* kStartGameUI = "StartGameUI";  // the title leaves, the tutorial comes in
inline constexpr int kStartGameUILayer = 2;
inline constexpr const char* kGo = "GO";
inline constexpr int kGoLayer = 1;
inline constexpr const char* kTrash = "Trash";  // clears a layer
inline constexpr int kTrashLayer = 2;
inline constexpr const char* kSecondChange = "SecondChange";
inline constexpr const char* kFinishGameUI = "FinishGameUI";
inline constexpr const char* kFinishGameReverseUI = "FinishGameReverseUI";
inline constexpr const char* kStartTitle = "StartTitle";
inline constexpr const char* kCountdown = "321";  // before a second life
inline constexpr int kCountdownLayer = 3;
inline constexpr const char* kRankUp = "RankUp";
inline constexpr const char* kHighScore = "HighScore";

}  // namespace game::screen_state
