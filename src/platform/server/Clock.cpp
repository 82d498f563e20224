/*
 * Supplies the current time as a callable, from the system or from a file, and turns time points
 * into text for days, weeks and timestamps. Days are counted in UTC throughout, and DateOf is the
 * one place that writes a date, so the results compare equal as strings.
 */
#include "platform/server/Clock.hpp"

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace platform::server {
namespace {

using Days = std::chrono::sys_days;

std::string DateOf(Days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

Clock SystemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

Clock FileClock(const std::filesystem::path& file) {
  return [file] {
    // The file is opened again on each call, so rewriting its number of seconds since the epoch
    // moves the time of a running program.
    std::ifstream in(file);
    long long seconds = 0;
    if (!(in >> seconds)) throw std::runtime_error("the clock file " + file.string() + " holds no time");
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
  };
}

std::string WeekOf(std::chrono::system_clock::time_point time) {
  const Days day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::weekday weekday{day};
  // Subtracting weekdays gives 0 to 6 days, whatever day a week is said to start on: Monday stays,
  // and Sunday goes back 6.
  return DateOf(day - (weekday - std::chrono::Monday));
}

std::string TimestampOf(std::chrono::system_clock::time_point time) {
  // Rounding down, not towards zero, keeps the time within the day from being negative, even
  // before 1970.
  const auto micros = std::chrono::floor<std::chrono::microseconds>(time);
  const Days day = std::chrono::floor<std::chrono::days>(micros);
  const std::chrono::hh_mm_ss clock{micros - day};
  char text[48];
  std::snprintf(text, sizeof text, "%s %02d:%02d:%02d.%06lld+00", DateOf(day).c_str(),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
  return text;
}

namespace {

// The day a YYYY-MM-DD names, or nothing when it names none (or is written otherwise).
std::optional<Days> DayNamed(const std::string& date) {
  int year = 0;
  unsigned month = 0;
  unsigned dayOfMonth = 0;
  char tail = 0;
  if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2u-%2u%c", &year, &month, &dayOfMonth, &tail) != 3) {
    return std::nullopt;
  }
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month),
                                        std::chrono::day(dayOfMonth)};
  // Writing the day out again and comparing refuses what sscanf lets through, such as a month
  // padded with a blank instead of a zero. `ok` refuses days like 30 February.
  if (!ymd.ok() || DateOf(Days(ymd)) != date) return std::nullopt;
  return Days(ymd);
}

}  // namespace

bool IsMonday(const std::string& date) {
  const auto day = DayNamed(date);
  return day && std::chrono::weekday(*day) == std::chrono::Monday;
}

bool IsDate(const std::string& date) { return DayNamed(date).has_value(); }

std::string DayOf(std::chrono::system_clock::time_point time) {
  return DateOf(std::chrono::floor<std::chrono::days>(time));
}

std::chrono::system_clock::time_point EndOfDay(std::chrono::system_clock::time_point time) {
  return std::chrono::floor<std::chrono::days>(time) + std::chrono::days(1);
}

}  // namespace platform::server
