#include "platform/desktop/render/TutorialHandArt.hpp"

#include <algorithm>
#include <cmath>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

const Color kInk = Rgb(0x1B1530);
const Color kGlove = Rgb(0xFFFFFF);
const Color kGloveShade = Rgb(0xD9D4F2);
const Color kCuff = Rgb(0x8F7BFF);
const Color kTrail = Rgb(0xFFD66B);

// Where one loop of a gesture stands: `t` from 0 to 1 through it.
struct Moment {
  float travel;  // 0 at the start of a swipe, 1 at its end
  float press;   // 1 while the finger is on the glass
  float alpha;
};

float SmoothStep(float t) {
  const float u = Clamp01(t);
  return u * u * (3.0f - 2.0f * u);
}

// A swipe: the hand comes in where it starts, lands, slides, lifts and fades out at the end.
// A tap: it hovers, presses, and lifts again.
Moment At(TutorialHandArt::Gesture gesture, float t) {
  if (gesture == TutorialHandArt::Gesture::Tap) {
    const float press = Clamp01((t - 0.3f) / 0.08f) * Clamp01((0.62f - t) / 0.08f);
    return {0.0f, press, 1.0f};
  }
  const float travel = SmoothStep((t - 0.2f) / 0.45f);
  const float press = Clamp01((t - 0.1f) / 0.08f) * Clamp01((0.75f - t) / 0.08f);
  const float alpha = Clamp01(t / 0.08f) * (1.0f - Clamp01((t - 0.82f) / 0.1f));
  return {travel, press, alpha};
}

// The finger's way across the box for a swipe; a tap stays in the middle.
Vector2 From(const Rect& box, TutorialHandArt::Gesture gesture) {
  const float y = box.y + box.height * 0.18f;
  switch (gesture) {
    case TutorialHandArt::Gesture::SwipeLeft:
      return {box.x + box.width * 0.78f, y};
    case TutorialHandArt::Gesture::SwipeRight:
      return {box.x + box.width * 0.22f, y};
    case TutorialHandArt::Gesture::Tap:
      break;
  }
  return {box.x + box.width * 0.5f, y};
}

Vector2 To(const Rect& box, TutorialHandArt::Gesture gesture) {
  const Vector2 from = From(box, gesture);
  return {box.x + box.width - (from.x - box.x), from.y};
}

// The hand in its own frame: the fingertip at the origin, pointing up, one unit a finger's width.
void Hand(Canvas& canvas, const ShapeFrame& f, Color tint) {
  const auto shape = [&](float grow, Color glove, Color shade, Color cuff) {
    f.RoundBox(canvas, {-0.5f - grow, -3.4f - grow}, {1.1f + grow, -2.8f + grow}, 0.15f, cuff, cuff);
    f.RoundBox(canvas, {-0.75f - grow, -2.95f - grow}, {1.25f + grow, -1.3f + grow}, 0.5f, glove, shade);
    f.Ellipse(canvas, {-0.85f, -1.95f}, {0.32f + grow, 0.62f + grow}, glove);
    for (int k = 0; k < 3; ++k) {
      f.Ellipse(canvas, {0.05f + 0.42f * static_cast<float>(k), -1.35f}, {0.26f + grow, 0.3f + grow}, glove);
    }
    f.RoundBox(canvas, {-0.5f - grow, -1.6f}, {0.5f + grow, grow}, 0.5f + grow, glove, glove);
  };
  shape(0.16f, Tinted(kInk, tint), Tinted(kInk, tint), Tinted(kInk, tint));
  shape(0.0f, Tinted(kGlove, tint), Tinted(kGloveShade, tint), Tinted(kCuff, tint));
}

}  // namespace

std::optional<TutorialHandArt::Gesture> TutorialHandArt::Of(std::string_view sprite) {
  if (sprite == "lesson-step-up") return Gesture::SwipeLeft;
  if (sprite == "lesson-step-down") return Gesture::SwipeRight;
  if (sprite == "lesson-jump") return Gesture::Tap;
  return std::nullopt;
}

// Each hand a share of the loop behind the one before, so the three never stand alike and the two
// swipes' hands do not meet in the middle.
float TutorialHandArt::LoopShare(Gesture gesture, double time) {
  const double offset = gesture == Gesture::SwipeLeft ? 0.0 : gesture == Gesture::SwipeRight ? 0.5 : 0.25;
  const double loops = std::max(time, 0.0) / kLoopSeconds + offset;
  return static_cast<float>(loops - std::floor(loops));
}

Vector2 TutorialHandArt::Fingertip(const Rect& box, Gesture gesture, double time) {
  const Moment moment = At(gesture, LoopShare(gesture, time));
  const Vector2 lifted{0.0f, -box.height * 0.06f * (1.0f - moment.press)};
  return Lerp(From(box, gesture), To(box, gesture), moment.travel) + lifted;
}

void TutorialHandArt::Draw(Canvas& canvas, const Rect& box, Gesture gesture, double time, Color tint) {
  const Moment moment = At(gesture, LoopShare(gesture, time));
  const float unit = box.height * 0.21f;
  const Vector2 tip = Fingertip(box, gesture, time);
  const Color shown = Faded(tint, moment.alpha);
  if (gesture == Gesture::Tap) {
    // Rings spread from the fingertip once it is down.
    const float ring = Clamp01((LoopShare(gesture, time) - 0.34f) / 0.5f);
    if (ring > 0.0f && ring < 1.0f) {
      canvas.StrokeArc(tip, unit * (0.6f + 2.4f * ring), unit * 0.18f, 0.0f, kTau,
                       Tinted(Faded(kTrail, 1.0f - ring), shown));
    }
  } else {
    // The way the finger goes, a streak behind it while it slides, and an arrow at the end.
    const Vector2 from = From(box, gesture);
    const Vector2 end = To(box, gesture);
    canvas.StrokeLine(from, end, unit * 0.22f, Tinted(Rgb(0xFFFFFF, 0.18f), tint));
    if (moment.press > 0.0f && std::fabs(tip.x - from.x) > unit) {
      canvas.StrokeLine({from.x, tip.y}, tip, unit * 0.7f * moment.press, Tinted(Faded(kTrail, 0.55f), shown));
    }
    const float ahead = end.x > from.x ? 1.0f : -1.0f;
    const Vector2 point{end.x + ahead * unit * 1.4f, end.y};
    const Vector2 back{point.x - ahead * unit * 0.8f, point.y};
    const Color arrow = Tinted(Faded(kTrail, 0.9f), tint);
    canvas.StrokeLine(back + Vector2{0.0f, -unit * 0.8f}, point, unit * 0.3f, arrow);
    canvas.StrokeLine(back + Vector2{0.0f, unit * 0.8f}, point, unit * 0.3f, arrow);
  }
  const float squeeze = 1.0f - 0.08f * moment.press;
  Hand(canvas, ShapeFrame(tip, {unit * squeeze, 0.0f}, {0.0f, -unit * squeeze}), shown);
}

}  // namespace desktop::render
