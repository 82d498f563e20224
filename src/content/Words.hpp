#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/PlayerOptions.hpp"

namespace content {

// The languages the game speaks, in the order of the catalogue's columns; the shipped font has
// every letter of each.
enum class Language { English, Spanish, German };
inline constexpr size_t kLanguageCount = 3;
static_assert(kLanguageCount == game::PlayerOptions::kLanguages);

// Each language's short code (ISO 639-1), as locales and browsers name it.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes{"en", "es", "de"};

// One line of the catalogue: a key, and its words in every language. "{0}", "{1}" stand for what
// the caller fills in.
struct Entry {
  std::string_view key;
  std::array<std::string_view, kLanguageCount> words;
};
std::span<const Entry> Catalogue();

// The words of a key; a string that is no key (a number, a player's name) is said as it is.
std::string_view Say(Language language, std::string_view key);
// As Say, with "{n}" given the n-th argument, each itself said first (a rank's key is its name).
std::string Say(Language language, std::string_view key, std::span<const std::string> args);

// The first of a list of locales the game speaks ("de_DE.UTF-8", "es-MX", "en"), or none.
std::optional<Language> LanguageOfLocales(std::span<const std::string> locales);
// What the player chose in the settings, or the device's language when they left it to the device.
Language ChosenLanguage(const game::PlayerOptions& options, Language device);

}  // namespace content
