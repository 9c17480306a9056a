/*
 * Filters messages by level, prints them to standard error and passes them to the listeners. The
 * thresholds are atomic, so a message that is too low is dropped without locking. Printing,
 * hearing and changes to the list of listeners share one mutex.
 */
#include "engine/base/log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/error.h"

namespace engine::Log {
namespace {

struct State {
  std::atomic<LogLevel> threshold = LogLevel::Info;
  std::atomic<LogLevel> consoleThreshold = LogLevel::Debug;
  std::recursive_mutex mutex;  // a listener may log
  std::vector<Listener*> listeners;
};

// Never destroyed: other statics log from their destructors.
State& TheLog() {
  static State& state = *new State;
  return state;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  // Indexed by the value of LogLevel, so the order must match the enum. Off has no name and
  // returns before the lookup.
  static constexpr std::array kNames{"debug", "info", "warning", "error", "exception"};
  State& log = TheLog();
  if (level < log.threshold || level == LogLevel::Off) return;
  const std::scoped_lock lock(log.mutex);
  if (level >= log.consoleThreshold) {
    std::fputs(fmt::format("[{}] {}\n", kNames[static_cast<size_t>(level)], message).c_str(),
               stderr);
  }
  // Goes by index because a listener may add another while it hears, and the growing vector would
  // invalidate iterators.
  for (size_t i = 0; i < log.listeners.size(); ++i) log.listeners[i]->_hear(level, message);
}

void Exception(const std::exception& error) {
  Write(LogLevel::Exception, fmt::format("{}: {}", ErrorTypeName(error), error.what()));
}

void Exception(const std::exception_ptr& error) {
  Write(LogLevel::Exception, fmt::format("{}: {}", ErrorTypeName(error), ErrorMessage(error)));
}

void SetThreshold(LogLevel level) { TheLog().threshold = level; }
LogLevel Threshold() { return TheLog().threshold; }
void SetConsoleThreshold(LogLevel level) { TheLog().consoleThreshold = level; }

Listener::Listener(std::function<void(LogLevel, std::string_view)> hear) : _hear(std::move(hear)) {
  const std::scoped_lock lock(TheLog().mutex);
  TheLog().listeners.push_back(this);
}

Listener::~Listener() {
  // Waits while another thread delivers a message, so that _hear is not destroyed during a call.
  const std::scoped_lock lock(TheLog().mutex);
  std::erase(TheLog().listeners, this);
}

}  // namespace engine::Log
