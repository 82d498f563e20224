#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/desktop/KeyAction.hpp"

namespace engine {
class SettingsStore;
}

namespace desktop {

// The keyboard's keys for each action: as shipped (KeyActionFor), or as the player set them in the
// settings' KEYS card. Each action has up to two keys; a key does one action.
class KeyBindings {
 public:
  // The actions a key can be given for, in the card's order, with the catalogue keys of their names.
  struct Row {
    KeyAction action;
    const char* name;
  };
  static constexpr std::array<Row, 7> kRows = {{{KeyAction::MoveUp, "keys.move-up"},
                                                {KeyAction::MoveDown, "keys.move-down"},
                                                {KeyAction::ChangeRole, "keys.jump"},
                                                {KeyAction::PressPlay, "keys.play"},
                                                {KeyAction::Mute, "keys.sound"},
                                                {KeyAction::Pause, "keys.pause"},
                                                {KeyAction::FullScreen, "keys.full-screen"}}};

  KeyBindings();  // as shipped

  KeyAction ActionFor(SDL_Keycode key) const;
  // The keys of the row's action by name, e.g. "UP, W"; "NONE" when it has lost its keys to others.
  std::string KeysOf(size_t row) const;
  // `key` does the row's action from now on, in place of the keys it had; another action that had
  // it loses it.
  void Bind(size_t row, SDL_Keycode key);

  // The keys the settings keep, where they keep some; and keeping them there beside the others.
  void ReadFrom(const engine::SettingsStore& settings);
  void KeepIn(engine::SettingsStore& settings) const;

 private:
  static constexpr size_t kKeysPerAction = 2;
  std::array<std::array<SDL_Keycode, kKeysPerAction>, kRows.size()> keys_{};
};

}  // namespace desktop
