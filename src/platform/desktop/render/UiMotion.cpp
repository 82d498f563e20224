/*
 * Turns the UI animator's playing states into looks (an offset or scale with an alpha) for the
 * screen panels. Each panel method asks Share for a state's progress, eases it and scales its
 * distances to the letterbox. When the state is not current, the method returns a default look, so
 * the panel is drawn unmoved. Nothing is stored between calls: the same animator state gives the
 * same look.
 */
#include "platform/desktop/render/UiMotion.hpp"

#include <cmath>

#include "content/ScreenTimings.hpp"
#include "game/ui/ScreenStates.hpp"
#include "platform/desktop/render/ArtMath.hpp"

namespace desktop::render {

namespace state = game::screen_state;

// The state found by name must be the very entry its layer is playing, compared by address. Half a
// second into a two-second state gives 0.25; a state of no length counts as finished, which also
// avoids dividing by zero.
std::optional<float> UiMotion::Share(std::string_view state) const {
  if (!animator_) return std::nullopt;
  for (const engine::AnimationState& known : animator_->states) {
    if (known.name != state) continue;
    if (animator_->CurrentState(known.layer) != &known) return std::nullopt;
    if (known.length <= 0.0f) return 1.0f;
    return Clamp01(animator_->StateTime(known.layer) / known.length);
  }
  return std::nullopt;
}

// Unlike Share this is neither divided by the length nor clamped, so NewBest can time its fade in
// seconds whatever the state's length.
std::optional<float> UiMotion::Age(std::string_view state) const {
  if (!animator_) return std::nullopt;
  for (const engine::AnimationState& known : animator_->states) {
    if (known.name != state) continue;
    if (animator_->CurrentState(known.layer) != &known) return std::nullopt;
    return animator_->StateAge(known.layer);
  }
  return std::nullopt;
}

Look UiMotion::Title() const {
  const float rise = 60.0f * box_.scale();
  Look look;
  if (const auto back = Share(state::kStartTitle)) {
    const float in = EaseOutCubic(*back);
    look = Look::Moved({0.0f, -(1.0f - in) * rise}, in);
  }
  if (const auto leaving = Share(state::kStartGameUI)) {
    // Tripling the share ends the fade at a third of the state: at 0.2 the title is 60% gone. The
    // exit is laid over the entrance look, so both apply if both states are current.
    const float out = Clamp01(*leaving * 3.0f);
    look = Look::Moved({0.0f, -out * rise}, 1.0f - out).After(look);
  }
  return look;
}

Look UiMotion::Tutorial() const {
  const auto coming = Share(state::kStartGameUI);
  if (!coming) return {};
  const float in = EaseOutCubic(*coming);
  return Look::Moved({0.0f, (1.0f - in) * 80.0f * box_.scale()}, in);
}

Look UiMotion::GameOver() const {
  const float height = box_.frame().height;
  if (const auto in = Share(state::kFinishGameUI)) return Look::Moved({0.0f, (1.0f - EaseOutCubic(*in)) * height});
  if (const auto out = Share(state::kFinishGameReverseUI)) return Look::Moved({0.0f, EaseInCubic(*out) * height});
  return {};
}

Look UiMotion::Offer() const {
  const auto pop = Share(state::kSecondChange);
  if (!pop) return {};
  const engine::Rect& frame = box_.frame();
  const engine::Vector2 centre{frame.x + frame.width * 0.5f, frame.y + frame.height * 0.5f};
  // Grows from half size to full size and is opaque at a share of 0.4, before the growth ends.
  return Look::ScaledAbout(centre, 0.5f + 0.5f * EaseOutBack(*pop), Clamp01(*pop * 2.5f));
}

Look UiMotion::NewBest(engine::Vector2 pivot) const {
  const auto pulse = Share(state::kHighScore);
  if (!pulse) return {};
  // The banner stays up until the next run; it has its moment, then fades so it no longer covers
  // the top lane, and a small BEST mark by the score takes its place.
  const float p = *pulse;
  const float age = Age(state::kHighScore).value_or(0.0f);
  const float fade = Clamp01((kNewBestSeconds - age) / 0.25f);
  // The sine gives three swells, each weaker as 1 - p shrinks: at p = 1/6 the scale is about 1.18.
  // The fade starts at 1.25 seconds and reaches 0 at 1.5.
  return Look::ScaledAbout(pivot, 1.0f + 0.22f * std::fabs(std::sin(p * kPi * 3.0f)) * (1.0f - p), fade);
}

// A state that is not current reads as age 0, so the answer is then false.
bool UiMotion::NewBestShown() const { return Age(state::kHighScore).value_or(0.0f) >= kNewBestSeconds; }

std::optional<UiMotion::Count> UiMotion::Countdown() const {
  const auto share = Share(state::kCountdown);
  if (!share) return std::nullopt;
  const float seconds = *share * content::kCountdownLength;
  const float whole = std::floor(seconds);
  // At 1.4 seconds of a count from 3 the digit is 2 and the beat 0.4. The clamp keeps the last
  // digit at 1 when the state has run out, and the beat then holds at 1 instead of wrapping to 0.
  const int digit = std::clamp(content::kCountdownFrom - static_cast<int>(whole), 1, content::kCountdownFrom);
  return Count{digit, seconds >= content::kCountdownLength ? 1.0f : seconds - whole};
}

}  // namespace desktop::render
