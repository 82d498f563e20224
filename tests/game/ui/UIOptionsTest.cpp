/*
 * Drives the settings panel by simulated presses on the main scene and checks what a change does
 * on screen and in the store. The panel is opened from the title, its controls are found by name
 * or through the handles in main, and Kept() reads the options back from reopened settings, so a
 * value that only reached the widgets would fail. One test builds a second scene to stand for the
 * next launch. The last two look at the title itself: where the gear sits, and which presses reach
 * it while the panel is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiControls.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "game/ui/UIOptions.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"
#include "support/MainSceneTest.hpp"

namespace {

namespace key = game::option_key;

// The settings panel played by pointer, as a player opens it from the title.
class UIOptionsTest : public testing_support::MainSceneTest {
 protected:
  // ASSERT_TRUE needs a function returning void, and its failure ends this helper only, not the
  // test that called it.
  void OpenPanel() {
    Frames(2);
    Press(*main.optionsButton);
    ASSERT_TRUE(main.uiOptions->panel->activeInHierarchy());
  }
  game::PlayerOptions Kept() { return game::PlayerOptions::Read(*ReopenSettings()); }
  // Takes the first control in the scene's list whose object bears the name, so names must be
  // unique for a press to land where a test means it. An unknown name throws, which fails the test
  // with that name instead of a null dereference.
  engine::Selectable& ControlNamed(const std::string& name) {
    for (engine::Selectable* control : scene->controls().all()) {
      if (control->gameObject().name == name) return *control;
    }
    throw std::runtime_error("no control " + name);
  }
  void PressTimes(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) Press(ControlNamed(name));
  }
};

TEST_F(UIOptionsTest, EachPressIsKeptAtOnceAndTheVolumesStayWithinTheirRange) {
  OpenPanel();
  // One press moves a volume by 10, so three from the default of 100 leave 70.
  PressTimes("MusicDown", 3);
  EXPECT_EQ(Kept().musicVolume, 70);
  EXPECT_EQ(main.uiOptions->musicVolumeText->text, "70%");
  EXPECT_FLOAT_EQ(main.uiOptions->musicVolumeLevel->fillAmount(), 0.7f);
  // Nine more presses would come to 70 - 90 = -20; the value has to stop at 0.
  PressTimes("MusicDown", 9);
  EXPECT_EQ(Kept().musicVolume, 0);
  EXPECT_EQ(main.uiOptions->musicVolumeText->text, "0%");
  // Effects already start at 100, so both presses must change nothing. The single press down that
  // follows must give 90, which shows that no surplus was counted above the limit.
  PressTimes("EffectsUp", 2);
  EXPECT_EQ(Kept().effectsVolume, 100);
  PressTimes("EffectsDown", 1);
  EXPECT_EQ(Kept().effectsVolume, 90);

  Press(*main.uiOptions->reducedMotionToggle);
  Press(*main.uiOptions->highContrastToggle);
  Press(*main.uiOptions->vibrationToggle);
  const game::PlayerOptions kept = Kept();
  EXPECT_TRUE(kept.reducedMotion);
  EXPECT_TRUE(kept.highContrast);
  EXPECT_FALSE(kept.vibration);
  // A second press has to store false over the true kept just before.
  Press(*main.uiOptions->highContrastToggle);
  EXPECT_FALSE(Kept().highContrast);

  // The language steps from the device's through each of the game's, and round again.
  EXPECT_EQ(main.uiOptions->languageText->text, "language.0");
  for (const int32_t language : {1, 2, 3, 0}) {
    Press(ControlNamed("LanguageChoice"));
    EXPECT_EQ(Kept().language, language);
    EXPECT_EQ(main.uiOptions->languageText->text, "language." + std::to_string(language));
  }
}

TEST_F(UIOptionsTest, OpeningAFreshInstallsPanelWritesNothing) {
  OpenPanel();
  const auto settings = ReopenSettings();
  // Asks for the keys, not the values: a default written back would read the same as one never
  // stored.
  for (const char* option : {key::kMusicVolume, key::kEffectsVolume, key::kReducedMotion, key::kHighContrast,
                             key::kVibration, key::kLanguage}) {
    EXPECT_FALSE(settings->HasKey(option)) << option;
  }
  EXPECT_TRUE(main.uiOptions->vibrationToggle->isOn());
  EXPECT_EQ(main.uiOptions->effectsVolumeText->text, "100%");
}

TEST_F(UIOptionsTest, TheNextLaunchShowsTheKeptValuesFromItsFirstFrame) {
  OpenPanel();
  // Four steps down make 100 - 40 = 60, and three language presses go from 0 to 3. Music and
  // reduced motion stay untouched, so defaults are checked beside kept values.
  PressTimes("EffectsDown", 4);
  Press(*main.uiOptions->highContrastToggle);
  Press(*main.uiOptions->vibrationToggle);
  PressTimes("LanguageChoice", 3);

  // From here main still describes the earlier scene, so the checks go through relaunched.
  scene = FreshScene();
  const content::MainScene relaunched = content::BuildMainScene(*scene);
  scene->Awaken();
  Frames(1);
  const game::UIOptions& options = *relaunched.uiOptions;
  EXPECT_EQ(options.effectsVolumeText->text, "60%");
  EXPECT_EQ(options.musicVolumeText->text, "100%");
  EXPECT_FALSE(options.reducedMotionToggle->isOn());
  EXPECT_TRUE(options.highContrastToggle->isOn());
  EXPECT_FALSE(options.vibrationToggle->isOn());
  EXPECT_EQ(options.languageText->text, "language.3");
}

// An old replay never pressed the gear: it must sit clear of every other control of the title.
TEST_F(UIOptionsTest, TheGearOverlapsNoOtherControlOfTheTitle) {
  const auto rectOf = [&](const engine::Component& control) {
    return control.gameObject().GetComponent<engine::RectLayout>()->ScreenRect(scene->screen());
  };
  const engine::Rect gear = rectOf(*main.optionsButton);
  const engine::GameObject& title = *main.uiStart->startGame;
  int others = 0;
  for (engine::Selectable* control : scene->controls().all()) {
    // Only direct children of the title's object are compared; controls of other screens may share
    // the gear's place.
    if (control == main.optionsButton || control->gameObject().transform().parent() != &title.transform()) continue;
    ++others;
    const engine::Rect rect = rectOf(*control);
    // Two rectangles are apart when one ends where the other begins, or earlier, on at least one
    // axis. Touching counts as apart: a gear from x 0 to 50 and a control starting at x 50 pass.
    const bool apart = rect.x + rect.width <= gear.x || gear.x + gear.width <= rect.x ||
                       rect.y + rect.height <= gear.y || gear.y + gear.height <= rect.y;
    EXPECT_TRUE(apart) << control->gameObject().name;
  }
  // Without this count, a title whose controls were not found would pass with nothing compared.
  EXPECT_EQ(others, 6) << "play, shop, sound, top, rate, share";
}

TEST_F(UIOptionsTest, WhileOpenThePanelTakesThePressesMeantForTheTitleAndBackGivesThemBack) {
  OpenPanel();
  Press(*main.playButton);
  Press(*main.shopButton);
  EXPECT_FALSE(main.uiStart->isGoAnimate) << "no run started under the panel";
  EXPECT_FALSE(main.uiShop->gameObject().activeSelf());

  Press(*main.optionsBackButton);
  EXPECT_FALSE(main.uiOptions->panel->activeSelf());
  // The same press that did nothing under the panel now starts the run, so it was the panel that
  // held it back and not a dead button.
  Press(*main.playButton);
  EXPECT_TRUE(main.uiStart->isGoAnimate);
}

}  // namespace
