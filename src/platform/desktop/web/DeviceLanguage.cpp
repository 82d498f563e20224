/*
 * Picks the language from the browser's own list: JavaScript joins the navigator's languages with
 * newlines, and the C++ side splits them again and matches them in order, falling back to English.
 */
#include "platform/desktop/DeviceLanguage.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace desktop {
namespace {

// The browser's languages, best first, one a line; none outside a browser (the tests under node).
EM_JS(char*, BrowserLanguages, (), {
  if (typeof navigator == "undefined") return stringToNewUTF8("");
  const languages =
      navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  return stringToNewUTF8(languages.join("\n"));
});

}  // namespace

content::Language DeviceLanguage() {
  // stringToNewUTF8 allocates with malloc, so the text is released with free, not delete.
  const std::unique_ptr<char, decltype(&std::free)> said(BrowserLanguages(), &std::free);
  std::vector<std::string> locales;
  std::string line;
  for (const char* c = said.get(); c && *c; ++c) {
    if (*c == '\n') {
      locales.push_back(std::move(line));
      // A moved-from string has unspecified contents, so it is emptied before reuse.
      line.clear();
    } else {
      line += *c;
    }
  }
  // The last locale has no newline after it: "de-DE\nen" leaves "en" here, and an empty answer
  // gives one empty locale.
  locales.push_back(std::move(line));
  return content::LanguageOfLocales(locales).value_or(content::Language::English);
}

}  // namespace desktop
