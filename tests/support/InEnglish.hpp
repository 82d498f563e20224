#pragma once

#include <string>

#include "content/Words.hpp"
#include "engine/ui/Text.hpp"

namespace testing_support {

// A text as an English player reads it.
inline std::string InEnglish(const engine::Text& text) {
  return content::Say(content::Language::English, text.text, text.args);
}

}  // namespace testing_support
