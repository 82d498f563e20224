/*
 * Finds the words for a key in a chosen language, fills in their arguments and settles which
 * language to use. Lookup is a binary search, so the catalogue's rows must be sorted by key, and a
 * Language value doubles as the column index.
 */
#include "content/Words.hpp"

#include <algorithm>
#include <cctype>

namespace content {

std::string_view Say(Language language, std::string_view key) {
  const std::span<const Entry> catalogue = Catalogue();
  const auto entry = std::lower_bound(catalogue.begin(), catalogue.end(), key,
                                      [](const Entry& row, std::string_view wanted) { return row.key < wanted; });
  // The search stops at the first row not below the key, so an absent key may land on another row
  // or the end. The view then returned is the caller's own text and lives no longer than it.
  if (entry == catalogue.end() || entry->key != key) return key;
  return entry->words[static_cast<size_t>(language)];
}

std::string Say(Language language, std::string_view key, std::span<const std::string> args) {
  const std::string_view words = Say(language, key);
  std::string said;
  said.reserve(words.size());
  for (size_t at = 0; at < words.size(); ++at) {
    // A slot is one digit in braces: with two arguments "{1}" is filled, while "{2}" and "{10}"
    // are copied unchanged.
    const bool slot = words[at] == '{' && at + 2 < words.size() && words[at + 2] == '}' &&
                      std::isdigit(static_cast<unsigned char>(words[at + 1]));
    const size_t index = slot ? static_cast<size_t>(words[at + 1] - '0') : args.size();
    if (index < args.size()) {
      said += Say(language, args[index]);
      at += 2;
    } else {
      said += words[at];
    }
  }
  return said;
}

std::optional<Language> LanguageOfLocales(std::span<const std::string> locales) {
  for (const std::string& locale : locales) {
    // "de_DE.UTF-8", "es-MX" and "EN" all name their language by the letters before the country.
    std::string code;
    for (const char c : locale) {
      if (!std::isalpha(static_cast<unsigned char>(c))) break;
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (size_t i = 0; i < kLanguageCount; ++i) {
      if (code == kLanguageCodes[i]) return static_cast<Language>(i);
    }
  }
  return std::nullopt;
}

Language ChosenLanguage(const game::PlayerOptions& options, Language device) {
  // Stored choices are one above the enum, so 2 gives Spanish; the cast checks no range.
  return options.language == 0 ? device : static_cast<Language>(options.language - 1);
}

}  // namespace content
