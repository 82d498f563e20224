/*
 * Keeps one list of lines for the whole process behind one mutex and, when asked, echoes them to
 * stderr. Message, Warning and Error all go through Write, which trims, appends and prints under a
 * single hold of the lock, so lines are echoed in the order they are kept.
 */
#include "engine/log/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// A long session keeps its most recent lines; older ones go first, half at a time.
constexpr size_t kMaxEntries = 10000;

// Written from more than one thread in the score server (a re-play and the requests beside it).
struct LogState {
  std::recursive_mutex mutex;
  std::vector<LogEntry> entries;
  bool echo = false;
};

// Built on the first call, so a line logged while other statics are still being set up finds a
// ready list.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Message:
      break;
  }
  return "";
}

}  // namespace

void Log::Message(std::string_view text, std::string_view context) { Write(LogLevel::Message, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }

std::vector<LogEntry> Log::Entries() {
  std::lock_guard lock(State().mutex);
  return State().entries;
}
void Log::Clear() {
  std::lock_guard lock(State().mutex);
  State().entries.clear();
}

// Matches a line's whole text, not a part of it: "low" does not find "low fuel".
bool Log::Contains(std::string_view text) {
  std::lock_guard lock(State().mutex);
  const auto& entries = State().entries;
  return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; });
}

void Log::SetEcho(bool echoToStderr) {
  std::lock_guard lock(State().mutex);
  State().echo = echoToStderr;
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // At 10,000 lines the oldest 5,000 go and the new one makes 5,001, so the costly shift comes
  // once in 5,000 writes.
  if (state.entries.size() >= kMaxEntries) {
    state.entries.erase(state.entries.begin(), state.entries.begin() + kMaxEntries / 2);
  }
  state.entries.push_back(LogEntry{level, std::string(text), std::string(context)});
  if (state.echo) {
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

}  // namespace engine
