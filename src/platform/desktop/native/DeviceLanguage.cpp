#include "platform/desktop/DeviceLanguage.hpp"

#include <cstdlib>
#include <string>

namespace desktop {

content::Language DeviceLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first one set decides, as it does for every other program of the desktop.
    if (value && *value) {
      const std::string locale[] = {value};
      return content::LanguageOfLocales(locale).value_or(content::Language::English);
    }
  }
  return content::Language::English;
}

}  // namespace desktop
