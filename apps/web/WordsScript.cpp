// flipstep-words: writes the page's own words (the catalogue's "page." keys, in every language) as
// a script the page loads before its own, so the page and the game speak from one catalogue.
// Built to WebAssembly with the page and run under node at build time.
// Usage: flipstep-words FILE
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/Words.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flipstep-words FILE\n");
    return 2;
  }
  nlohmann::json words = nlohmann::json::object();
  for (size_t language = 0; language < content::kLanguageCount; ++language) {
    nlohmann::json& said = words[std::string(content::kLanguageCodes[language])] = nlohmann::json::object();
    for (const content::Entry& entry : content::Catalogue()) {
      if (entry.key.starts_with("page.")) said[std::string(entry.key)] = std::string(entry.words[language]);
    }
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "// Written when the page is built, from the game's catalogue: the page's words in each language.\n"
      << "'use strict';\nself.flipstepWords = " << words.dump(1) << ";\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "flipstep-words: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
