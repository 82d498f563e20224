#include "platform/session/HapticCues.hpp"

#include "engine/services/Haptics.hpp"
#include "engine/services/Services.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/PlayerOptions.hpp"

namespace platform::session {

void HapticCues::AfterFrame() {
  const bool dead = main_.playerController->isDead;
  if (dead && !wasDead_) Buzz(kDeathMilliseconds);
  wasDead_ = dead;
  // The banner shows once a run, on the point that passes the best.
  const bool newBest = main_.effectManager->newHighScore->activeSelf();
  if (newBest && !wasNewBest_) Buzz(kNewBestMilliseconds);
  wasNewBest_ = newBest;
}

void HapticCues::Buzz(int milliseconds) {
  if (game::PlayerOptions::Read(scene_.settings()).vibration) scene_.services().haptics().Vibrate(milliseconds);
}

}  // namespace platform::session
