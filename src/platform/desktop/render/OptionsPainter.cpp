/*
 * Draws the options controls in place of the scene's own pictures. Paint compares an object with
 * the controls the scene holds, hands the match to one of the static painters with its current
 * state, and returns true; false means nothing was drawn and the object is left to the caller. The
 * static painters know nothing of the scene, taking just a box, a state and a tint or alpha.
 */
#include "platform/desktop/render/OptionsPainter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/UIOptions.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/PanelArt.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

constexpr int kTeeth = 8;

// Compares by address which object owns the component. A null component matches nothing, so
// callers can pass controls the scene lacks and use the pointer freely after a match.
bool Is(const GameObject& object, const engine::Component* component) {
  return component && &component->gameObject() == &object;
}

}  // namespace

bool OptionsPainter::Paint(const GameObject& object, const Rect& rect) {
  if (Is(object, main_.optionsButton)) {
    const float alpha = main_.optionsButton->IsInteractable() ? 1.0f : 0.45f;
    Gear(canvas_, rect, WithAlpha(Color::white, alpha));
    return true;
  }
  for (const engine::Button* step : main_.optionSteps) {
    if (!Is(object, step)) continue;
    // The steps' order matters: entries 1 and 3 raise a value and get a plus, the others get a
    // minus.
    const bool up = step == main_.optionSteps[1] || step == main_.optionSteps[3];
    Step(canvas_, shapes_, rect, unit_, up, step->IsInteractable() ? 1.0f : 0.45f);
    return true;
  }
  if (IsSwitch(object)) {
    // Drawn inside its press area, a little smaller.
    const float height = rect.height * 0.77f;
    // A press area of 200 by 100 gives a switch 77 high and 138.6 wide, centred; a narrow area
    // limits the width instead.
    const float width = std::min(rect.width, height * 1.8f);
    const Rect drawn{rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width, height};
    // The toggle is used without a null check, relying on IsSwitch having matched the object by
    // its toggle.
    Switch(canvas_, text_, say_, drawn, object.GetComponent<engine::Toggle>()->isOn(), Color::white);
    return true;
  }
  const game::UIOptions* options = main_.uiOptions;
  if (options && (Is(object, options->musicVolumeLevel.Get()) || Is(object, options->effectsVolumeLevel.Get()))) {
    Level(canvas_, rect, object.GetComponent<engine::Image>()->fillAmount(), Color::white);
    return true;
  }
  return false;
}

bool OptionsPainter::IsSwitch(const GameObject& object) const {
  const game::UIOptions* options = main_.uiOptions;
  return options && (Is(object, options->reducedMotionToggle.Get()) || Is(object, options->highContrastToggle.Get()) ||
                     Is(object, options->vibrationToggle.Get()));
}

// A round button like the sound's, with a toothed wheel on it.
void OptionsPainter::Gear(Canvas& canvas, const Rect& box, Color tint) {
  const float edge = std::min(box.width, box.height);
  const Rect square{box.x + (box.width - edge) * 0.5f, box.y + (box.height - edge) * 0.5f, edge, edge};
  const ShapeFrame f = ShapeFrame::Of(square);
  f.Ellipse(canvas, {0.0f, 0.0f}, {0.95f, 0.95f}, Tinted(Rgb(0xFFFFFF, 0.24f), tint),
            Tinted(Rgb(0xFFFFFF, 0.12f), tint));
  const Color ink = Tinted(Rgb(0xFFFFFF, 0.95f), tint);
  for (int i = 0; i < kTeeth; ++i) {
    const float angle = kTau * static_cast<float>(i) / kTeeth;
    // `out` points along the tooth and `side` is the same vector turned a quarter, so `at` takes a
    // distance from the hub and an offset across. A tooth narrows from 0.2 wide at its root to
    // 0.16 at its tip.
    const Vector2 out{std::cos(angle), std::sin(angle)};
    const Vector2 side{-out.y, out.x};
    const auto at = [&](float along, float across) { return out * along + side * across; };
    f.Polygon(canvas, {at(0.3f, -0.1f), at(0.62f, -0.08f), at(0.62f, 0.08f), at(0.3f, 0.1f)}, ink);
  }
  // The hub reaches 0.45 and covers the teeth's roots at 0.3, joining them into one wheel. The
  // hole is a dark disc painted on top, not an opening, so it has to come last.
  f.Ellipse(canvas, {0.0f, 0.0f}, {0.45f, 0.45f}, ink);
  f.Ellipse(canvas, {0.0f, 0.0f}, {0.18f, 0.18f}, Tinted(Rgb(0x2A2F5C), tint));
}

void OptionsPainter::Step(Canvas& canvas, ShapeCache& shapes, const Rect& box, float unit, bool up, float alpha) {
  PanelArt::Button(canvas, shapes, box, unit, PanelArt::Pill::Secondary, alpha);
  const Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  const float half = box.height * 0.2f;
  // A button 100 high gets a bar 40 long and 9 thick; the floor of 2 pixels takes over below a
  // height of about 22.
  const float thick = std::max(2.0f, box.height * 0.09f);
  const Color ink = Rgb(0xFFFFFF, alpha);
  canvas.FillRoundedRect({centre.x - half, centre.y - thick * 0.5f, half * 2.0f, thick}, thick * 0.5f, ink);
  if (up) canvas.FillRoundedRect({centre.x - thick * 0.5f, centre.y - half, thick, half * 2.0f}, thick * 0.5f, ink);
}

void OptionsPainter::Switch(Canvas& canvas, TextCache& text, const Wording& say, const Rect& box, bool on, Color tint) {
  const float radius = box.height * 0.5f;
  if (on) {
    canvas.FillRoundedRect(box, radius, Tinted(Rgb(0x3DDC97), tint), Tinted(Rgb(0x1FA06A), tint));
  } else {
    canvas.FillRoundedRect(box, radius, Tinted(Rgb(0x4A4470), tint), Tinted(Rgb(0x35305A), tint));
  }
  canvas.StrokeRoundedRect(box, radius, std::max(1.0f, box.height * 0.04f), Tinted(Rgb(0xFFFFFF, 0.6f), tint));
  const float knob = radius * 0.8f;
  // The knob's centre lies one radius in from its end of the track, and at 0.8 of that radius it
  // leaves an even rim around it.
  const Vector2 centre{on ? box.x + box.width - radius : box.x + radius, box.y + radius};
  canvas.FillCircle(centre, knob, Tinted(Rgb(0xFFFFFF), tint), Tinted(Rgb(0xDCD8F0), tint));
  // The word sits between the knob and the track's far end, clear of its curve.
  const float margin = radius * 0.35f;
  // In a 180 by 100 box at x 0, "on" has its knob at 130 and the word from 17.5 to 81.25; "off"
  // has the knob at 50 and the word from 98.75 to 162.5, the same width. The box must be more than
  // about 1.17 times as wide as high, or no width is left for the word.
  const float from = on ? box.x + margin : centre.x + knob + margin * 0.5f;
  const float to = on ? centre.x - knob - margin * 0.5f : box.x + box.width - margin;
  const Rect word{from, box.y + box.height * 0.1f, to - from, box.height * 0.8f};
  text.Draw(canvas, say(on ? "options.on" : "options.off"), word, box.height * 0.34f, Tinted(Rgb(0xFFFFFF), tint));
}

void OptionsPainter::Level(Canvas& canvas, const Rect& box, float share, Color tint) {
  const float radius = box.height * 0.5f;
  canvas.FillRoundedRect(box, radius, Tinted(Rgb(0x1B1640), tint), Tinted(Rgb(0x2A2360), tint));
  // A share outside 0 to 1 is clamped, so the fill cannot run past the track, and a share of 0
  // draws no fill.
  const float filled = box.width * Clamp01(share);
  // A sliver narrower than its own rounding would turn inside out; it starts as a round dot.
  if (filled > 0.0f) {
    // In a bar of 300 by 20 a share of 0.02 is 6 pixels but is drawn 20 wide, so shares below a
    // fifteenth look alike there.
    const float width = std::max(filled, box.height);
    canvas.FillRoundedRect({box.x, box.y, width, box.height}, radius, Tinted(Rgb(0xFFD66B), tint),
                           Tinted(Rgb(0xF29A2E), tint));
  }
  // The outline comes last so that the fill does not cover its inner edge.
  canvas.StrokeRoundedRect(box, radius, std::max(1.0f, box.height * 0.05f), Tinted(Rgb(0xFFFFFF, 0.5f), tint));
}

}  // namespace desktop::render
