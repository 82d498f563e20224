#pragma once

#include "platform/desktop/Overlay.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/ShapeCache.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/Wording.hpp"

namespace desktop::render {

// What the desktop lays over the game: the leaderboard, the advertisement's countdown, the pause
// screen with its 3-2-1 back into play, and the toast line, in that order from the bottom.
class OverlayPainter {
 public:
  OverlayPainter(Canvas& canvas, ShapeCache& shapes, TextCache& text, const Wording& say, const Letterbox& box)
      : canvas_(canvas), shapes_(shapes), text_(text), say_(say), box_(box) {}

  void Draw(const Overlay& overlay, double time);

 private:
  void RankNote(const std::string& note);
  void Notice(const std::string& notice);
  void NamePill(const std::string& pill);
  void DailyControl(const std::string& words);
  void NameField(const Overlay& overlay);
  void Leaderboard(const Overlay& overlay);
  void LocalRows(const Overlay& overlay, float top);
  void SharedBoards(const platform::session::OnlineBoards& boards);
  // One column of a shared board: its heading (a key) and rows, the player's own in gold.
  void BoardColumn(const char* heading, const std::vector<platform::session::BoardRow>& rows,
                   const BoardColumnArea& column);
  void Watching(const WatchBar& watch);
  void PauseButton();
  void Paused(const Overlay& overlay, double time);
  void Advertisement(const Overlay& overlay, double time);
  void Toast(const Overlay& overlay);
  engine::Rect Ref(float x, float y, float width, float height) const {
    return box_.Map(engine::Rect{x, y, width, height});
  }
  float Px(float reference) const { return reference * box_.scale(); }

  Canvas& canvas_;
  ShapeCache& shapes_;
  TextCache& text_;
  const Wording& say_;
  const Letterbox& box_;
};

}  // namespace desktop::render
