#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/Words.hpp"
#include "engine/ui/Text.hpp"

namespace desktop::render {

// The catalogue's words in the language the screens are shown in, for the painters.
class Wording {
 public:
  explicit Wording(content::Language language) : language_(language) {}

  std::string operator()(std::string_view key) const { return std::string(content::Say(language_, key)); }
  std::string operator()(std::string_view key, std::span<const std::string> args) const {
    return content::Say(language_, key, args);
  }
  std::string operator()(const engine::Text& label) const { return content::Say(language_, label.text, label.args); }

  content::Language language() const { return language_; }

 private:
  content::Language language_;
};

}  // namespace desktop::render
