#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform::server {

// Where the server reads the time; tests hand it one they can move.
using Clock = std::function<std::chrono::system_clock::time_point()>;

Clock SystemClock();
// The time written in `file` as whole seconds since 1970 (UTC), read again at every call, so a test
// can move the server across a Monday without restarting it. A file that holds no time throws
// std::runtime_error, and the request that read it is answered 500.
Clock FileClock(const std::filesystem::path& file);

// Whole seconds since 1970 (UTC).
inline int64_t SecondsOf(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}
// The Monday 00:00 UTC that begins the week of `time`, as YYYY-MM-DD.
std::string WeekOf(std::chrono::system_clock::time_point time);
// The time as PostgreSQL reads a timestamptz: YYYY-MM-DD HH:MM:SS.ffffff+00.
std::string TimestampOf(std::chrono::system_clock::time_point time);
// True for a YYYY-MM-DD that is a Monday.
bool IsMonday(const std::string& date);
// The day (UTC) of `time` as YYYY-MM-DD, and the midnight that ends it.
std::string DayOf(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point EndOfDay(std::chrono::system_clock::time_point time);
// True for a YYYY-MM-DD that is a day of the calendar.
bool IsDate(const std::string& date);

}  // namespace platform::server
