#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/Words.hpp"
#include "platform/desktop/DeviceLanguage.hpp"
#include "support/ScopedEnvironment.hpp"

namespace {

using content::Language;

// The first of LC_ALL, LC_MESSAGES and LANG that is set decides, even when the game does not speak
// it: a desktop set to French is shown English, not the German of a variable behind it.
TEST(DeviceLanguageTest, TheFirstLocaleVariableSetDecides) {
  struct Case {
    std::optional<std::string> all, messages, lang;
    Language shown;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, Language::English},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", Language::German},
      {std::nullopt, "es_ES.UTF-8", "de_DE.UTF-8", Language::Spanish},
      {"de_AT", "es_ES", "en_GB", Language::German},
      {std::nullopt, "fr_FR.UTF-8", "de_DE.UTF-8", Language::English},
      {"", "", "es_MX", Language::Spanish},  // an empty variable counts as unset
      {"C", std::nullopt, "de_DE", Language::English},
  };
  for (const Case& c : cases) {
    const ScopedEnvironment all("LC_ALL", c.all);
    const ScopedEnvironment messages("LC_MESSAGES", c.messages);
    const ScopedEnvironment lang("LANG", c.lang);
    EXPECT_EQ(desktop::DeviceLanguage(), c.shown)
        << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
  }
}

}  // namespace
