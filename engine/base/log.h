#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception, Off };

// The program's log. Any thread may write to it.
namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

// Messages below the threshold reach neither the console nor the listeners.
void SetThreshold(LogLevel level);
LogLevel Threshold();
// Of the messages that pass, those below this level are kept off standard error.
void SetConsoleThreshold(LogLevel level);

// Hears every message for as long as it exists, on the thread that wrote the message.
class Listener {
 public:
  explicit Listener(std::function<void(LogLevel, std::string_view)> hear);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

 private:
  friend void Write(LogLevel, std::string_view);
  std::function<void(LogLevel, std::string_view)> _hear;
};

}  // namespace Log

// An error boundary: runs the action and logs what it throws. Returns whether it ran to its end.
template <class Action>
bool Guarded(Action&& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    Log::Exception(std::current_exception());
    return false;
  }
}

}  // namespace engine
