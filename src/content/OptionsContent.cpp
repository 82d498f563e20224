#include <string>
#include <utility>

#include "content/SceneParts.hpp"
#include "content/UiParts.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/util/Callback.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "game/ui/UIOptions.hpp"
#include "game/ui/UIStart.hpp"

namespace content {
namespace {

using Click = engine::Callback<>;
using Switched = engine::Callback<bool>;

// On screens wider than 9:16 the reference is fitted to the height, and the rows would not take
// a finger's controls where they stand: there each row is one line, its name at the left, and the
// rows stand this far apart from the first one's top.
constexpr float kWideFirstRow = 150;
constexpr float kWideRowPitch = 235;
constexpr float kWideControl = 220;

float WideRow(int row) { return kWideFirstRow + static_cast<float>(row) * kWideRowPitch; }

// A row's name, where it stands on the usual screens and on wide ones.
void RowName(engine::Scene& scene, engine::GameObject& panel, MainScene& out, const std::string& name,
             const std::string& caption, Rect rect, float wideTop, float wideWidth) {
  auto& label = Label(scene, panel, name + "Name", rect, caption);
  OnWideScreens(label, {60, wideTop + 70, wideWidth, 80});
  out.optionNames.push_back(&label);
}

// A volume's row: its name, then - and + either side of its level and its percent.
void VolumeRow(engine::Scene& scene, engine::GameObject& panel, MainScene& out, const std::string& name,
               const std::string& caption, float top, int wideRow, engine::Ref<engine::Image>& level,
               engine::Ref<engine::Text>& percent, Click down, Click up) {
  const float wide = WideRow(wideRow);
  RowName(scene, panel, out, name, caption, {140, top, 800, 80}, wide, 250);
  auto& lower = ButtonAt(scene, panel, name + "Down", {130, top + 95, 170, 150}, "");
  OnWideScreens(lower, {320, wide, kWideControl, kWideControl});
  lower.onClick.Add(std::move(down));
  auto& levelImage = Picture(scene, panel, name + "Level", {320, top + 135, 440, 70}, "volume-level");
  OnWideScreens(levelImage, {550, wide + 75, 230, 70});
  level = &levelImage;
  auto& percentText = Label(scene, panel, name + "Percent", {320, top + 100, 440, 140}, "100%");
  OnWideScreens(percentText, {550, wide + 40, 230, 140});
  percent = &percentText;
  auto& higher = ButtonAt(scene, panel, name + "Up", {780, top + 95, 170, 150}, "");
  OnWideScreens(higher, {790, wide, kWideControl, kWideControl});
  higher.onClick.Add(std::move(up));
  out.optionSteps.insert(out.optionSteps.end(), {&lower, &higher});
}

// A switch's row: its name, and the switch at the right.
engine::Toggle& SwitchRow(engine::Scene& scene, engine::GameObject& panel, MainScene& out, const std::string& name,
                          float top, int wideRow, const std::string& caption, bool on) {
  const float wide = WideRow(wideRow);
  RowName(scene, panel, out, name, caption, {140, top + 20, 580, 80}, wide, 640);
  // A finger-sized press area around the switch drawn in it.
  auto& toggle = ToggleAt(scene, panel, name, {740, top - 5, 210, 130});
  OnWideScreens(toggle, {720, wide, 290, kWideControl});
  toggle.SetIsOn(on);
  return toggle;
}

// The language's row: its name, and a press that steps through the device's language and each of
// the game's, the choice written on it. On wide screens it shares the last line with KEYS and BACK.
void LanguageRow(engine::Scene& scene, engine::GameObject& panel, MainScene& out, game::UIOptions& options) {
  const float wide = WideRow(6);
  RowName(scene, panel, out, "Language", "options.language", {140, 1350, 480, 80}, wide, 250);
  auto& press = ButtonAt(scene, panel, "LanguageChoice", {630, 1325, 320, 130}, "");
  OnWideScreens(press, {320, wide, 220, kWideControl});
  press.onClick.Add(Click::Of(options, &game::UIOptions::NextLanguage));
  out.languageButton = &press;
  options.languageText = press.gameObject().GetComponent<engine::Text>();
}

}  // namespace

void BuildOptions(engine::Scene& scene, MainScene& out) {
  auto& options = out.ui->AddComponent<game::UIOptions>();
  out.uiOptions = &options;
  engine::GameObject& title = *out.uiStart->startGame;
  // In the title's corner, under the diamonds, clear of everything a press of the title reaches.
  out.optionsButton = &ButtonAt(scene, title, "Settings", {900, 200, 130, 130}, "");
  out.optionsButton->onClick.Add(Click::Of(options, &game::UIOptions::Open));

  // A part of the title, so it leaves with it when a run starts.
  auto& panel = Panel(scene, title, "Settings", false);
  options.panel = &panel;
  // Takes every press between the panel's controls, so none reaches the title beneath.
  out.pressCatchers.push_back(&ButtonAt(scene, panel, "Backdrop", {0, 0, 1080, 1920}, ""));
  VolumeRow(scene, panel, out, "Music", "options.music", 320, 0, options.musicVolumeLevel, options.musicVolumeText,
            Click::Lambda([&options] { options.StepMusicVolume(-1); }),
            Click::Lambda([&options] { options.StepMusicVolume(1); }));
  VolumeRow(scene, panel, out, "Effects", "options.effects", 600, 1, options.effectsVolumeLevel,
            options.effectsVolumeText, Click::Lambda([&options] { options.StepEffectsVolume(-1); }),
            Click::Lambda([&options] { options.StepEffectsVolume(1); }));
  // Each switch starts as a fresh install has it, so showing the kept values writes nothing.
  const game::PlayerOptions fresh;
  options.reducedMotionToggle =
      &SwitchRow(scene, panel, out, "ReducedMotion", 880, 2, "options.reduced-motion", fresh.reducedMotion);
  options.reducedMotionToggle->onValueChanged.Add(Switched::Of(options, &game::UIOptions::SetReducedMotion));
  options.highContrastToggle =
      &SwitchRow(scene, panel, out, "HighContrast", 1030, 3, "options.high-contrast", fresh.highContrast);
  options.highContrastToggle->onValueChanged.Add(Switched::Of(options, &game::UIOptions::SetHighContrast));
  options.vibrationToggle = &SwitchRow(scene, panel, out, "Vibration", 1180, 4, "options.vibration", fresh.vibration);
  options.vibrationToggle->onValueChanged.Add(Switched::Of(options, &game::UIOptions::SetVibration));
  LanguageRow(scene, panel, out, options);
  // The saves go along as one file; the platform says where it went or why one was refused.
  const float saves = WideRow(5);
  RowName(scene, panel, out, "Saves", "options.saves", {130, 1505, 200, 80}, saves, 200);
  out.savesExportButton = &ButtonAt(scene, panel, "ExportSaves", {330, 1480, 320, 130}, "options.export");
  OnWideScreens(*out.savesExportButton, {270, saves, 360, kWideControl});
  out.savesExportButton->onClick.Add(Click::Of(options, &game::UIOptions::ExportSaves));
  out.savesImportButton = &ButtonAt(scene, panel, "ImportSaves", {665, 1480, 320, 130}, "options.import");
  OnWideScreens(*out.savesImportButton, {650, saves, 360, kWideControl});
  out.savesImportButton->onClick.Add(Click::Of(options, &game::UIOptions::ImportSaves));
  // BACK and KEYS share the foot of the panel; on wide screens the language's line takes them too.
  out.optionsBackButton = &ButtonAt(scene, panel, "Back", {150, 1650, 380, 150}, "options.back");
  OnWideScreens(*out.optionsBackButton, {800, WideRow(6), 220, kWideControl});
  out.optionsBackButton->onClick.Add(Click::Of(options, &game::UIOptions::Close));
  // The desktop gives the keyboard's keys a card of their own; the game only offers its way in.
  out.keysButton = &ButtonAt(scene, panel, "Keys", {550, 1650, 380, 150}, "options.keys");
  OnWideScreens(*out.keysButton, {560, WideRow(6), 220, kWideControl});
}

}  // namespace content
