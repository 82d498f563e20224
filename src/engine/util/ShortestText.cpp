/*
 * Turns a number into its shortest round-trip text. Where the library has floating-point to_chars,
 * that does the work. On older libc++ the digits are found by printing and reading back with
 * growing precision, then laid out both plainly and with an exponent.
 */
#include "engine/util/ShortestText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Digits and exponent of the fewest significant digits that read back as `value`, then written
// both ways and the shorter kept.
template <class Number>
std::string Shortest(Number value, int maxDigits, Number (*read)(const char*, char**)) {
  // NaN and infinity leave first: NaN never equals what is read back, and neither text has the
  // exponent parsed below.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[64];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    // Reading back in the number's own type matters: 0.1f stops at one digit, though 0.1 read as a
    // double differs from it.
    if (read(text, nullptr) == value) break;
  }
  // text is [-]d[.ddd]e(+|-)xx
  std::string_view all(text);
  // The sign comes from the text, so minus zero keeps it and gives "-0".
  const bool negative = all.front() == '-';
  if (negative) all.remove_prefix(1);
  const size_t e = all.find('e');
  std::string significant;
  for (char c : all.substr(0, e)) {
    if (c != '.') significant += c;
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const int exponent = std::atoi(std::string(all.substr(e + 1)).c_str());
  const int count = static_cast<int>(significant.size());

  std::string scientific = significant.substr(0, 1);
  if (count > 1) scientific += "." + significant.substr(1);
  scientific += exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(exponent);
  // The exponent has at least two digits, as in "1e+05".
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string plain;
  if (significant == "0") {
    plain = "0";
  } else if (exponent >= count - 1) {
    // 1200 has digits "12" and exponent 3, so two zeros follow.
    plain = significant + std::string(static_cast<size_t>(exponent - (count - 1)), '0');
  } else if (exponent >= 0) {
    // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
    plain = significant.substr(0, static_cast<size_t>(exponent + 1)) + "." +
            significant.substr(static_cast<size_t>(exponent + 1));
  } else {
    // 0.00125 has exponent -3, so two zeros stand between the point and "125".
    plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significant;
  }
  // 100000 becomes "1e+05", while 10000 ties at five characters and stays plain.
  const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
  return negative ? "-" + shorter : shorter;
}

float ReadFloat(const char* text, char** end) { return std::strtof(text, end); }
double ReadDouble(const char* text, char** end) { return std::strtod(text, end); }
#else
template <class Number>
std::string Shortest(Number value) {
  char buffer[64];
  // to_chars writes no terminator, so the returned end bounds the string.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}
#endif

}  // namespace

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
std::string ShortestText(float value) { return Shortest(value, 9, ReadFloat); }
std::string ShortestText(double value) { return Shortest(value, 17, ReadDouble); }
#else
std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }
#endif

}  // namespace engine
