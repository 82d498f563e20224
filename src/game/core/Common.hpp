#pragma once

#include <charconv>
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/util/ShortestText.hpp"

namespace game {

// Logging and assertion helpers over the engine's log. They add no text of their own.
// A context is the scene object a message concerns (may be null).
class Common {
 public:
  template <class T>
  static void Log(const T& message) {
    engine::Log::Message(Text(message));
  }
  template <class... A>
  requires(sizeof...(A) > 0) static void Log(std::string_view format, const A&... args) {
    engine::Log::Message(Format(format, {Text(args)...}));
  }

  template <class T>
  static void LogWarning(const T& message, const engine::GameObject* context) {
    engine::Log::Warning(Text(message), ContextName(context));
  }
  template <class... A>
  static void LogWarning(const engine::GameObject* context, std::string_view format, const A&... args) {
    engine::Log::Warning(Format(format, {Text(args)...}), ContextName(context));
  }

  template <class T>
  static void Warning(bool condition, const T& message) {
    if (!condition) engine::Log::Warning(Text(message));
  }
  template <class T>
  static void Warning(bool condition, const T& message, const engine::GameObject* context) {
    if (!condition) engine::Log::Warning(Text(message), ContextName(context));
  }
  template <class... A>
  requires(sizeof...(A) > 0) static void Warning(bool condition, const engine::GameObject* context,
                                                 std::string_view format, const A&... args) {
    if (!condition) engine::Log::Warning(Format(format, {Text(args)...}), ContextName(context));
  }

  static void Assert(bool condition) {
    if (!condition) throw std::runtime_error("");
  }
  static void Assert(bool condition, const std::string& message) {
    if (!condition) throw std::runtime_error(message);
  }
  template <class... A>
  requires(sizeof...(A) > 0) static void Assert(bool condition, std::string_view format, const A&... args) {
    if (!condition) throw std::runtime_error(Format(format, {Text(args)...}));
  }

  // Composite formatting: "{0}", "{1}", ... become the text of the argument at that index;
  // "{{" and "}}" stand for single braces. A placeholder without an argument is kept as written.
  static std::string Format(std::string_view format, const std::vector<std::string>& args);

  static std::string Text(const std::string& s) { return s; }
  static std::string Text(std::string_view s) { return std::string(s); }
  static std::string Text(const char* s) { return s ? s : ""; }
  static std::string Text(bool b) { return b ? "True" : "False"; }
  template <class N>
  requires(std::integral<N> || std::floating_point<N>) static std::string Text(N n) {
    if constexpr (std::floating_point<N>) {
      return engine::ShortestText(n);  // shortest text that reads back the same
    } else {
      char buffer[64];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
      return std::string(buffer, end);
    }
  }

 private:
  static std::string ContextName(const engine::GameObject* context) { return context ? context->name : std::string(); }
};

}  // namespace game
