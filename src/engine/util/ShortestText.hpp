#pragma once

#include <string>

namespace engine {

// The shortest text that reads back as the same number, as std::to_chars writes it: plain or
// with an exponent, whichever is shorter (plain on a tie). The WebAssembly build's standard
// library has no floating-point to_chars, so it gets the same text another way.
std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace engine
