#pragma once

#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace game {

// The second-chance offer keeps a finger still playing from saying yes: its controls take no press
// for a moment after it appears (a press begun before it, or in that moment, does nothing), and
// left alone it declines itself after a few seconds, through its own decline control.
class SecondChanceOffer : public engine::Cloneable<SecondChanceOffer> {
 public:
  static constexpr std::string_view kClassName = "SecondChanceOffer";
  static constexpr float kGuardSeconds = 0.5f;
  static constexpr float kWaitSeconds = 5.0f;

  // Scene values.
  engine::Ref<engine::Button> accept;
  engine::Ref<engine::Button> decline;

  // How long the offer has been up, in game time.
  float shownFor() const { return shownFor_; }
  // The share of the wait still left, 1 when it appears to 0 when it declines itself: the ring.
  float waitLeft() const;

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void SetControlsLive(bool live);

  double shownAt_ = 0.0;
  float shownFor_ = 0.0f;
};

}  // namespace game
