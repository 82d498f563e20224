#pragma once

#include <cstdint>

#include "engine/render/Color.hpp"
#include "engine/ui/Rect.hpp"
#include "platform/desktop/render/Canvas.hpp"

namespace desktop::render {

// The pictures of the screens, each filling its box: rank badges, the emojis, lane icons and the
// sound control's speaker.
class IconArt {
 public:
  static constexpr int kRanks = 7;
  static constexpr int kEmojis = 7;

  // A medal of the rank's metal with as many stars as the rank; outside 0..6 it is clamped.
  static void Rank(Canvas& canvas, const engine::Rect& box, int rank, engine::Color tint);
  // The medal's metal by name, in capitals, and its colour; clamped as Rank is.
  static const char* RankName(int rank);
  static uint32_t RankMetal(int rank);
  // A cheerful face in shades, one mood per index.
  static void EmojiCool(Canvas& canvas, const engine::Rect& box, int index, engine::Color tint);
  // A knocked-out face, one per index.
  static void EmojiDie(Canvas& canvas, const engine::Rect& box, int index, engine::Color tint);
  // An arrow towards the lane the figure runs on.
  static void Lane(Canvas& canvas, const engine::Rect& box, bool top, engine::Color tint);
  static void Speaker(Canvas& canvas, const engine::Rect& box, bool on, engine::Color tint);
  static void Check(Canvas& canvas, const engine::Rect& box, engine::Color color);
  // A close cross in a ring.
  static void Close(Canvas& canvas, const engine::Rect& box, engine::Color color);
  // A soft rounded tile for a picture this renderer has no art for.
  static void Unknown(Canvas& canvas, const engine::Rect& box, engine::Color tint);
};

}  // namespace desktop::render
