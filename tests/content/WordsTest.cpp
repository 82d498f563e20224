/*
 * Checks how keys and plain strings become words, how a list of locales and a player's setting
 * pick the language, and that the main scene's texts are known keys. The first three tests call
 * the catalogue's functions directly with fixed inputs. The last one builds the real scene and
 * walks its object tree, so a text added to that scene without a catalogue entry fails here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/MainScene.hpp"
#include "content/Words.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "support/SceneTest.hpp"

namespace {

using content::Language;

TEST(WordsTest, AKeyIsSaidInEachLanguageWithItsBlanksFilledAndAnythingElseAsItIs) {
  // The first argument is itself a key and is translated too (GOLD, ORO), while 45 is no key and
  // goes in unchanged.
  const std::vector<std::string> next{"rank.gold", "45"};
  EXPECT_EQ(content::Say(Language::English, "card.next-rank", next), "NEXT: GOLD AT 45");
  EXPECT_EQ(content::Say(Language::Spanish, "card.next-rank", next), "SIGUIENTE: ORO CON 45");
  EXPECT_EQ(content::Say(Language::German, "card.next-rank", next), "N\u00c4CHSTER: GOLD AB 45");
  EXPECT_EQ(content::Say(Language::English, "card.best", std::vector<std::string>{"7"}), "Best 7");
  // A number or a name is no key; a blank without its argument stays as written.
  EXPECT_EQ(content::Say(Language::German, "1/8"), "1/8");
  EXPECT_EQ(content::Say(Language::German, "card.best", {}), "Rekord {0}");
}

TEST(WordsTest, TheFirstLocaleTheGameSpeaksDecides) {
  struct Case {
    std::vector<std::string> locales;
    std::optional<Language> language;
  };
  const Case cases[] = {
      {{"de_DE.UTF-8"}, Language::German},
      {{"es-MX"}, Language::Spanish},
      {{"EN"}, Language::English},
      {{"fr-FR", "es", "de"}, Language::Spanish},  // the browser's order, the first spoken
      {{"C"}, std::nullopt},
      {{"POSIX", ""}, std::nullopt},
      {{"deu"}, std::nullopt},  // not a two-letter code the catalogue knows
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The message guards the empty list, because reading its first entry would be undefined.
    EXPECT_EQ(content::LanguageOfLocales(c.locales), c.language) << (c.locales.empty() ? "" : c.locales[0]);
  }
}

TEST(WordsTest, TheSettingOverridesTheDevicesLanguage) {
  game::PlayerOptions options;
  EXPECT_EQ(content::ChosenLanguage(options, Language::German), Language::German) << "left to the device";
  // Setting 2 selects Spanish even on a German device; the default value leaves the choice to the
  // device.
  options.language = 2;
  EXPECT_EQ(content::ChosenLanguage(options, Language::German), Language::Spanish);
}

using MainSceneWordsTest = testing_support::SceneTest;

// Each text the main scene is built with is a key of the catalogue, or no word at all (a number).
TEST_F(MainSceneWordsTest, TheMainScenesTextsAreCatalogueKeys) {
  content::BuildMainScene(*scene);
  int keys = 0;
  // A lambda cannot name itself, so it receives itself as the first argument in order to recurse.
  const auto visit = [&](const auto& self, const engine::GameObject& object) -> void {
    // A text such as "1/8" or "+10%" holds just these characters and is skipped; a single letter
    // makes it count as a key.
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->text.find_first_not_of("0123456789+-%/ ") != std::string::npos) {
      ++keys;
      // Say returns an unknown key unchanged, so equality with the input means that the catalogue
      // lacks it.
      EXPECT_NE(content::Say(Language::English, text->text), text->text) << object.name << ": " << text->text;
    }
    for (int i = 0; i < object.transform().childCount(); ++i) self(self, object.transform().GetChild(i).gameObject());
  };
  for (const engine::GameObject* root : scene->RootObjects()) visit(visit, *root);
  // Without this an empty walk would pass, having compared nothing.
  EXPECT_GT(keys, 0) << "the walk reached the screens";
}

}  // namespace
