/*
 * Decides once, at construction, whether one pair of squares should be drawn with their selection
 * swapped. The constructor scans the figure's lane for the square the game selects and the one
 * under the figure, and keeps both only if the second is the next step forward. Override then
 * answers by comparing addresses, so an instance describes the scene as it was when built and
 * should be made anew when the scene moves on.
 */
#include "platform/desktop/render/LeadingSelection.hpp"

#include <cmath>

#include "game/player/PlayerController.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"

namespace desktop::render {
namespace {

using engine::GameObject;
namespace geometry = game::track_geometry;

float X(const GameObject& object) { return object.transform().position().x; }
float Y(const GameObject& object) { return object.transform().position().y; }

}  // namespace

LeadingSelection::LeadingSelection(const content::MainScene& main) {
  const GameObject* player = main.player;
  if (!player || !player->activeInHierarchy() || !main.playerController || main.playerController->isDead ||
      !main.createMap || main.createMap->maps.size() < 2) {
    // Every early return leaves both pointers null, so Override gives nullopt for all squares and
    // they are drawn as they are.
    return;
  }
  const float feet = player->transform().position().x;
  // Below the middle the figure runs on the bottom lane.
  const engine::Transform* lane = main.createMap->maps[player->transform().position().y < 0.0f ? 0 : 1].Get();
  if (!lane) return;
  const GameObject* selected = nullptr;
  const GameObject* under = nullptr;
  for (int i = 0; i < lane->childCount(); ++i) {
    const GameObject& square = lane->GetChild(i).gameObject();
    if (!square.activeInHierarchy() || !game::HasAllParts(square.transform())) continue;
    if (game::CreateMap::IsSelected(square.transform())) selected = &square;
    // Half a square's width to either side counts as standing on it; over a gap no square matches
    // and nothing is overridden.
    if (std::fabs(X(square) - feet) <= geometry::kSquareWidth * 0.5f) under = &square;
  }
  if (!selected || !under || under == selected) return;
  const float step = X(*under) - X(*selected);
  // Only a forward step of about one column passes: one spacing is within the limit of 1.5, two
  // are not. A square behind the selected one or on another level is refused as well.
  if (step <= 0.0f || step > geometry::kColumnSpacing * 1.5f ||
      std::fabs(Y(*under) - Y(*selected)) > geometry::kLevelTolerance)
    return;
  ahead_ = under;
  behind_ = selected;
}

std::optional<bool> LeadingSelection::Override(const GameObject& square) const {
  if (&square == ahead_) return true;
  if (&square == behind_) return false;
  return std::nullopt;
}

}  // namespace desktop::render
