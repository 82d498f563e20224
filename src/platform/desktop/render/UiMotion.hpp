#pragma once

#include <optional>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/math/Vector.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/Look.hpp"

namespace desktop::render {

// How the screens move at this moment, read from the UI animator: each state eases its panel in
// or out over the state's length, and a finished state holds its last look.
class UiMotion {
 public:
  // Without an animator nothing moves.
  UiMotion(const engine::Animator* animator, const Letterbox& box) : animator_(animator), box_(box) {}

  // "StartGameUI" fades the title away as it rises (it is switched off a third of the way in);
  // "StartTitle" brings it back down.
  Look Title() const;
  // "StartGameUI" fades the tutorial in from below.
  Look Tutorial() const;
  // "FinishGameUI" slides the game-over panel up from the bottom, "FinishGameReverseUI" back down.
  Look GameOver() const;
  // "SecondChange" pops the offer in from the middle of the screen.
  Look Offer() const;
  // "HighScore" pulses the new-best banner about its centre, which fades out after a moment.
  Look NewBest(engine::Vector2 pivot) const;
  // Whether the new-best banner has had its moment and has made way for the BEST mark.
  bool NewBestShown() const;
  static constexpr float kNewBestSeconds = 1.5f;

  // The share (0 to 1) of a state that is its layer's current one, else nullopt.
  std::optional<float> Share(std::string_view state) const;
  // Seconds since a state that is its layer's current one was played, else nullopt.
  std::optional<float> Age(std::string_view state) const;

  struct Count {
    int digit;   // 3, 2, 1
    float beat;  // 0 to 1 through that digit's second
  };
  // The "321" countdown by its time.
  std::optional<Count> Countdown() const;

 private:
  const engine::Animator* animator_;
  const Letterbox& box_;
};

}  // namespace desktop::render
