/*
 * Puts the kept player options on the panel's controls and writes each change back to the scene's
 * settings. Every change reads the stored value first, works out the new one and passes both to
 * Keep. Volume and language changes then call Show, which reads the settings again, so text and
 * level follow what was kept. No copy of the options is held here. Exporting and importing saves
 * goes straight to the savesTransfer service.
 */
#include "game/ui/UIOptions.hpp"

#include <algorithm>
#include <string>

#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/SavesTransfer.hpp"
#include "engine/services/Services.hpp"

namespace game {
namespace {

void ShowVolume(engine::Text& text, engine::Image& level, int32_t percent) {
  text.text = std::to_string(percent) + "%";
  // The level takes a fraction, so 70 percent becomes 0.7.
  level.SetFillAmount(static_cast<float>(percent) / 100.0f);
}

}  // namespace

void UIOptions::Open() {
  Show();
  panel->SetActive(true);
}

void UIOptions::Close() { panel->SetActive(false); }

void UIOptions::StepMusicVolume(int32_t steps) { StepVolume(option_key::kMusicVolume, Stored().musicVolume, steps); }
void UIOptions::StepEffectsVolume(int32_t steps) {
  StepVolume(option_key::kEffectsVolume, Stored().effectsVolume, steps);
}
void UIOptions::SetReducedMotion(bool on) { Keep(option_key::kReducedMotion, Stored().reducedMotion, on); }
void UIOptions::SetHighContrast(bool on) { Keep(option_key::kHighContrast, Stored().highContrast, on); }
void UIOptions::SetVibration(bool on) { Keep(option_key::kVibration, Stored().vibration, on); }
void UIOptions::NextLanguage() {
  const int32_t now = Stored().language;
  // The values run from 0 to kLanguages inclusive, hence the + 1: after kLanguages the remainder
  // is 0, the device's own language again.
  Keep(option_key::kLanguage, now, (now + 1) % (PlayerOptions::kLanguages + 1));
  Show();
}

void UIOptions::ExportSaves() { scene().services().savesTransfer().Export(); }
void UIOptions::ImportSaves() { scene().services().savesTransfer().Import(); }

PlayerOptions UIOptions::Stored() { return PlayerOptions::Read(scene().settings()); }

void UIOptions::Show() {
  const PlayerOptions options = Stored();
  ShowVolume(*musicVolumeText, *musicVolumeLevel, options.musicVolume);
  ShowVolume(*effectsVolumeText, *effectsVolumeLevel, options.effectsVolume);
  reducedMotionToggle->SetIsOn(options.reducedMotion);
  highContrastToggle->SetIsOn(options.highContrast);
  vibrationToggle->SetIsOn(options.vibration);
  // "language.0" is the device's own; the platform words each.
  languageText->text = "language." + std::to_string(options.language);
}

void UIOptions::StepVolume(const char* key, int32_t now, int32_t steps) {
  // Clamping after the step lets an uneven value still reach the end: 95 and one step up gives
  // 105, kept as 100. A further step gives 100 again, so Keep writes nothing.
  Keep(key, now, std::clamp(now + steps * kVolumeStep, int32_t{0}, int32_t{100}));
  Show();
}

void UIOptions::Keep(const char* key, int32_t now, int32_t value) {
  // The switches come through here too, their bool turned into 0 or 1.
  if (value != now) scene().settings().SetInt(key, value);
}

void UIOptions::VisitRefs(engine::RefVisitor& refs) {
  refs("panel", panel);
  refs("musicVolumeText", musicVolumeText);
  refs("musicVolumeLevel", musicVolumeLevel);
  refs("effectsVolumeText", effectsVolumeText);
  refs("effectsVolumeLevel", effectsVolumeLevel);
  refs("reducedMotionToggle", reducedMotionToggle);
  refs("highContrastToggle", highContrastToggle);
  refs("vibrationToggle", vibrationToggle);
  refs("languageText", languageText);
}

}  // namespace game
