#include "tools/play/fault_log.h"

#include <utility>

namespace pondero::play {
namespace {

constexpr size_t kErrorsKept = 5;

}  // namespace

std::vector<std::string> FaultLog::TakeExceptions() {
  const std::scoped_lock lock(_mutex);
  return std::exchange(_exceptions, {});
}

std::vector<std::string> FaultLog::RecentErrors() {
  const std::scoped_lock lock(_mutex);
  return {_errors.begin(), _errors.end()};
}

void FaultLog::Hear(LogLevel level, std::string_view message) {
  const std::scoped_lock lock(_mutex);
  if (level == LogLevel::Exception) _exceptions.emplace_back(message);
  if (level == LogLevel::Error) _errors.emplace_back(message);
  if (_errors.size() > kErrorsKept) _errors.pop_front();
}

}  // namespace pondero::play
