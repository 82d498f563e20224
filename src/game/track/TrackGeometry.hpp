#pragma once

#include "engine/math/Vector.hpp"

namespace game::track_geometry {

// Where the track's squares stand. Column c lies at x = c * spacing + first column; level L of the
// bottom lane at y = L * level height - lane origin, of the top lane at lane origin - L * level
// height, so the levels of both lanes count towards the middle.
inline constexpr float kColumnSpacing = 2.269f;
inline constexpr float kFirstColumnX = -6.63f;
inline constexpr float kLaneOrigin = 6.18f;
inline constexpr float kLevelHeight = 0.61f;

// A square's face lies this far from its centre, towards the middle: the figure's feet stand there.
inline constexpr float kSquareFace = 2.555f;
// A little narrower than the columns are apart, so the centre ray can slip between two squares for
// a moment while the far ray still finds ground.
inline constexpr float kSquareWidth = 2.2f;

// Two squares this close in height stand level; real steps are a whole level or more.
inline constexpr float kLevelTolerance = 0.1f;

// The figure looks for ground from this far above its feet, and this far ahead and behind: far
// enough to reach column 0's square from the start, so the first frames over nothing are not a fall.
inline constexpr float kRayHeight = 0.5f;
inline constexpr float kRayReach = 1.2f;

// Left of column 0, feet on the face of the bottom lane's level 2, where every run opens.
inline constexpr engine::Vector3 kFigureStart{-8.4f, -2.405f, 0.0f};
// Where the camera stands on the title and at the start of a run.
inline constexpr engine::Vector3 kCameraHome{0.0f, 0.09f, -10.0f};

}  // namespace game::track_geometry
