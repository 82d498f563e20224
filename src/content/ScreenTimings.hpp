#pragma once

namespace content {

// How long the screens' animator states run, in seconds. The drawing paces itself by them.
inline constexpr float kStartGameUILength = 0.5f;
inline constexpr float kGoLength = 0.8f;
inline constexpr float kTrashLength = 0.3f;
inline constexpr float kSecondChangeLength = 0.3f;
inline constexpr float kFinishGameUILength = 0.5f;
inline constexpr float kFinishGameReverseUILength = 0.5f;
inline constexpr float kStartTitleLength = 0.5f;
inline constexpr float kRankUpLength = 0.6f;
inline constexpr float kHighScoreLength = 1.0f;

// The countdown before a second life shows 3, 2, 1, a second each; the life starts at its end.
inline constexpr int kCountdownFrom = 3;
inline constexpr float kCountdownLength = static_cast<float>(kCountdownFrom);

}  // namespace content
