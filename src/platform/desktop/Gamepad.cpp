/*
 * Turns SDL's game controller events into the game's key actions. The constructor starts the
 * controller subsystem; from then on Action opens and closes pads as their events come, maps
 * buttons through ButtonAction, and passes the left stick's vertical axis through StickLean. Open
 * pads and stick leans are both kept by joystick instance ID, so two pads do not disturb each
 * other's lean.
 */
#include "platform/desktop/Gamepad.hpp"

#include <string>

#include "engine/log/Log.hpp"
#include "platform/desktop/GamepadsHere.hpp"

namespace desktop {
namespace {

// A stick counts as pushed past half way, and as back once nearer the middle than a quarter.
constexpr int kPushed = 16384;
constexpr int kBack = 8192;

}  // namespace

Gamepad::Gamepad() {
  if (!GamepadsHere()) return;
  // A failure is only logged: the game goes on without pads, and the destructor then leaves the
  // subsystem alone.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) engine::Log::Warning(std::string("No gamepads: ") + SDL_GetError());
}

Gamepad::~Gamepad() {
  // Pads are closed while the subsystem that owns them is still up.
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

KeyAction Gamepad::ButtonAction(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyAction::MoveUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyAction::MoveDown;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyAction::ChangeRole;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyAction::PlayOrPause;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyAction::Back;
    default:
      return KeyAction::None;
  }
}

int Gamepad::StickLean(int lean, Sint16 value) {
  if (value <= -kPushed) return -1;
  if (value >= kPushed) return 1;
  if (value > -kBack && value < kBack) return 0;
  // Between the two marks the last lean holds, so a stick trembling near one mark does not step
  // again and again. From 0, a value of 20000 gives 1, 10000 then keeps 1, and 5000 gives 0.
  return lean;
}

std::optional<KeyAction> Gamepad::Action(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // An added event carries a device index, which can change as pads come and go; removal and
        // input events carry the instance ID, so the maps use that.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.contains(id)) {
          SDL_GameControllerClose(pad);  // told of twice: at the start and as it was found
        } else {
          pads_[id] = pad;
          const char* name = SDL_GameControllerName(pad);
          engine::Log::Message(std::string("Gamepad: ") + (name ? name : "unnamed"));
        }
      }
      return KeyAction::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto pad = pads_.find(event.cdevice.which); pad != pads_.end()) {
        SDL_GameControllerClose(pad->second);
        pads_.erase(pad);
        // The lean goes with the pad, so no entry is left behind for an ID that is gone.
        leans_.erase(event.cdevice.which);
      }
      return KeyAction::None;
    case SDL_CONTROLLERBUTTONDOWN:
      return ButtonAction(event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return KeyAction::None;
      int& lean = leans_[event.caxis.which];
      const int before = lean;
      lean = StickLean(lean, event.caxis.value);
      // The lean is stored even when nothing is asked: coming back to the middle is no step, but
      // it lets the next push be one.
      if (lean == before || lean == 0) return KeyAction::None;
      return lean < 0 ? KeyAction::MoveUp : KeyAction::MoveDown;
    }
    default:
      // The joystick layer's own events under the pad's, and a button let go, ask nothing.
      if (event.type >= SDL_JOYAXISMOTION && event.type < SDL_FINGERDOWN) return KeyAction::None;
      return std::nullopt;
  }
}

}  // namespace desktop
