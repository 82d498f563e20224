#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/PlayerOptions.hpp"

namespace game {

// The settings panel opened from the title: the music and effects volumes in steps, and the
// switches for reduced motion, high contrast and vibration, and the language. Each change is kept at once with the
// other settings, and the controls show what is kept from the first frame on. Its saves row asks
// the platform to export the saves as one file, or to import one in their place.
class UIOptions : public engine::Cloneable<UIOptions> {
 public:
  static constexpr std::string_view kClassName = "UIOptions";
  static constexpr int32_t kVolumeStep = 10;  // percent a press of - or + moves a volume

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> musicVolumeText;
  engine::Ref<engine::Image> musicVolumeLevel;  // filled as far as the volume goes
  engine::Ref<engine::Text> effectsVolumeText;
  engine::Ref<engine::Image> effectsVolumeLevel;
  engine::Ref<engine::Toggle> reducedMotionToggle;
  engine::Ref<engine::Toggle> highContrastToggle;
  engine::Ref<engine::Toggle> vibrationToggle;
  engine::Ref<engine::Text> languageText;  // the language chosen, on the press that changes it

  void Open();
  void Close();
  // `steps` of kVolumeStep up (or down, when negative), kept within 0 to 100 %.
  void StepMusicVolume(int32_t steps);
  void StepEffectsVolume(int32_t steps);
  void SetReducedMotion(bool on);
  void SetHighContrast(bool on);
  void SetVibration(bool on);
  // The device's language, then each of the game's in turn, and round again.
  void NextLanguage();
  void ExportSaves();
  void ImportSaves();

  void VisitRefs(engine::RefVisitor& refs) override;

 protected:
  void Start() override { Show(); }

 private:
  // The kept values on the controls.
  void Show();
  PlayerOptions Stored();
  void StepVolume(const char* key, int32_t now, int32_t steps);
  // Written only when it changes from what is kept now: each write goes to the disk.
  void Keep(const char* key, int32_t now, int32_t value);
};

}  // namespace game
