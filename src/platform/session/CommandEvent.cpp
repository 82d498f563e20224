/*
 * Gives commands their text names and carries them out on the running scene. Name and KindNamed
 * are inverses over the kinds in kKinds, so a command written by name can be read back. ApplyTo
 * hands the command to the player controller, the sound toggle or the advertisement service.
 */
#include "platform/session/CommandEvent.hpp"

#include "content/MainScene.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/UIStart.hpp"

namespace platform::session {
namespace {

// KindNamed searches this list alone: a kind left out would still have a name, but could not be
// found by it.
constexpr CommandEvent::Kind kKinds[] = {CommandEvent::Kind::MoveUp, CommandEvent::Kind::MoveDown,
                                         CommandEvent::Kind::ChangeRole, CommandEvent::Kind::ToggleSound,
                                         CommandEvent::Kind::CloseAd};

}  // namespace

const char* CommandEvent::Name(Kind kind) {
  switch (kind) {
    case Kind::MoveUp:
      return "move-up";
    case Kind::MoveDown:
      return "move-down";
    case Kind::ChangeRole:
      return "change-role";
    case Kind::ToggleSound:
      return "toggle-sound";
    case Kind::CloseAd:
      return "close-ad";
  }
  return "move-up";
}

std::optional<CommandEvent::Kind> CommandEvent::KindNamed(std::string_view name) {
  for (Kind kind : kKinds) {
    if (name == Name(kind)) return kind;
  }
  return std::nullopt;
}

void CommandEvent::ApplyTo(engine::Scene& scene, const content::MainScene& main) const {
  // Guards only the three player commands; the sound toggle and CloseAd work whether or not the
  // touch input is active.
  const bool touchListens = main.uiStart->playerInputUI->activeInHierarchy();
  switch (kind) {
    case Kind::MoveUp:
      if (touchListens) main.playerController->ButtonUp();
      break;
    case Kind::MoveDown:
      if (touchListens) main.playerController->ButtonDown();
      break;
    case Kind::ChangeRole:
      if (touchListens) main.playerController->ButtonSpace();
      break;
    case Kind::ToggleSound:
      // Through the control, so the sound switch on screen always says what is heard.
      main.soundToggle->SetIsOn(!main.soundToggle->isOn());
      break;
    case Kind::CloseAd:
      // With any other advertisement service the cast gives null, and the command does nothing.
      if (auto* ads = dynamic_cast<engine::LocalRewardedAds*>(&scene.services().rewardedAds())) ads->Close();
      break;
  }
}

}  // namespace platform::session
