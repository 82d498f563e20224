/*
 * Holds up to two keys for each action, in rows that run parallel to kRows. ActionFor looks a
 * pressed key up, KeysOf words a row for the settings card, and Bind moves a key to a row.
 * ReadFrom lays stored keys over those in place, and KeepIn writes back only what differs from the
 * store, both using SettingName so that they agree on the names.
 */
#include "platform/desktop/KeyBindings.hpp"

#include "engine/storage/SettingsStore.hpp"

namespace desktop {
namespace {

// SDLK_UNKNOWN (0) marks a slot without a key.
constexpr std::array<std::array<SDL_Keycode, 2>, KeyBindings::kRows.size()> kShipped = {{{SDLK_UP, SDLK_w},
                                                                                         {SDLK_DOWN, SDLK_s},
                                                                                         {SDLK_SPACE, SDLK_UNKNOWN},
                                                                                         {SDLK_RETURN, SDLK_KP_ENTER},
                                                                                         {SDLK_m, SDLK_UNKNOWN},
                                                                                         {SDLK_ESCAPE, SDLK_UNKNOWN},
                                                                                         {SDLK_F11, SDLK_UNKNOWN}}};

// "KeyMoveUp" and "KeyMoveUp2": the two keys of the row's action.
std::string SettingName(size_t row, size_t slot) {
  std::string name = "Key";
  for (const char* c = KeyBindings::kRows[row].name; *c != '\0'; ++c) {
    if (*c == ' ') continue;
    const bool first = c == KeyBindings::kRows[row].name || c[-1] == ' ';
    name += first ? *c : static_cast<char>(*c - 'A' + 'a');
  }
  // The first slot has no number and the second ends in 2.
  return slot == 0 ? name : name + std::to_string(slot + 1);
}

}  // namespace

KeyBindings::KeyBindings() : keys_(kShipped) {}

KeyAction KeyBindings::ActionFor(SDL_Keycode key) const {
  // Empty slots hold this same value, so without the check an unknown key would match the first of
  // them.
  if (key == SDLK_UNKNOWN) return KeyAction::None;
  for (size_t row = 0; row < kRows.size(); ++row) {
    for (const SDL_Keycode bound : keys_[row]) {
      if (bound == key) return kRows[row].action;
    }
  }
  return KeyAction::None;
}

std::string KeyBindings::KeysOf(size_t row) const {
  std::string names;
  for (const SDL_Keycode key : keys_[row]) {
    // Skips rather than stops: Bind can empty the first slot and leave the second in use.
    if (key == SDLK_UNKNOWN) continue;
    if (!names.empty()) names += ", ";
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) {
      // Only ASCII letters change, which leaves the bytes of a UTF-8 name whole.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    names += name.empty() ? "KEY " + std::to_string(key) : name;
  }
  return names.empty() ? "NONE" : names;
}

void KeyBindings::Bind(size_t row, SDL_Keycode key) {
  // The key is taken from every slot before it is given, so it never ends up in two rows. Binding
  // S to the first row as shipped leaves that row with S alone, and the second with Down alone.
  for (auto& keys : keys_) {
    for (SDL_Keycode& bound : keys) {
      if (bound == key) bound = SDLK_UNKNOWN;
    }
  }
  keys_[row] = {key, SDLK_UNKNOWN};
}

void KeyBindings::ReadFrom(const engine::SettingsStore& settings) {
  for (size_t row = 0; row < kRows.size(); ++row) {
    // A row whose first slot was never stored keeps the keys it has. A stored SDLK_UNKNOWN still
    // counts as stored, so a key the player took away does not come back.
    if (!settings.HasKey(SettingName(row, 0))) continue;
    for (size_t slot = 0; slot < kKeysPerAction; ++slot) {
      keys_[row][slot] = settings.GetInt(SettingName(row, slot), SDLK_UNKNOWN);
    }
  }
}

void KeyBindings::KeepIn(engine::SettingsStore& settings) const {
  for (size_t row = 0; row < kRows.size(); ++row) {
    // An untouched row stays out of the settings. Once a row is stored it is compared even when it
    // matches the shipped keys again, or the older stored keys would return at the next read.
    if (keys_[row] == kShipped[row] && !settings.HasKey(SettingName(row, 0))) continue;
    for (size_t slot = 0; slot < kKeysPerAction; ++slot) {
      const std::string name = SettingName(row, slot);
      const SDL_Keycode key = keys_[row][slot];
      // Each change is a write of the file.
      if (!settings.HasKey(name) || settings.GetInt(name) != key) settings.SetInt(name, key);
    }
  }
}

}  // namespace desktop
