/*
 * Draws the key settings card from the overlay's rows, from back to front: a dimmed screen, the
 * card, its title and cross, the rows, then a line of help. Positions are given on the reference
 * screen and scaled through the letterbox, and `keyWaiting` picks both the lit row and the help
 * text.
 */
#include "platform/desktop/render/KeysCardPainter.hpp"

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/IconArt.hpp"
#include "platform/desktop/render/PanelArt.hpp"

namespace desktop::render {

void KeysCardPainter::Draw(const Overlay& overlay) {
  if (overlay.keyRows.empty()) return;
  // Dims the whole output, not just the letterbox frame, because the world is also seen around it.
  canvas_.FillRect(box_.output(), Rgb(0x05030F, 0.6f));
  PanelArt::Card(canvas_, shapes_, box_.Map(kKeysCard), Px(60), 0x2B2160, 0x15112F);
  text_.Draw(canvas_, say_("options.keys"), Ref(140, 290, 800, 110), Px(72), Rgb(0xFFD66B));
  IconArt::Close(canvas_, Ref(880, 280, 70, 70), Rgb(0xFFFFFF, 0.7f));
  for (size_t row = 0; row < overlay.keyRows.size(); ++row) {
    const engine::Rect area = box_.Map(KeyRowArea(row));
    const bool waiting = static_cast<int>(row) == overlay.keyWaiting;
    canvas_.FillRoundedRect(area, Px(30), waiting ? Rgb(0xFFD66B, 0.9f) : Rgb(0xFFFFFF, 0.12f));
    const engine::Color ink = waiting ? Rgb(0x2B2160) : Rgb(0xFFFFFF);
    const auto& [name, keys] = overlay.keyRows[row];
    text_.Draw(canvas_, say_(name), {area.x + Px(20), area.y, area.width * 0.45f, area.height}, Px(44), ink);
    // The name ends at 45% of the row and this half starts at 50%, so the two never share space.
    text_.Draw(canvas_, waiting ? say_("keys.press-a-key") : keys,
               {area.x + area.width * 0.5f, area.y, area.width * 0.5f - Px(20), area.height}, Px(44), ink);
  }
  const char* help = overlay.keyWaiting >= 0 ? "keys.waiting-help" : "keys.help";
  text_.Draw(canvas_, say_(help), Ref(140, 1540, 800, 60), Px(32), Rgb(0xB8A6FF, 0.9f));
}

}  // namespace desktop::render
