/*
 * Sorts the messages the log passes in into three stores behind one mutex: faults, which a caller
 * drains, a short queue of errors and a long queue of lines of whatever level. Whether a message
 * is a fault is settled as it arrives, so texts must be anticipated or tolerated beforehand; doing
 * so later takes back nothing already stored.
 */
#include "tools/play/fault_log.h"

#include <algorithm>
#include <utility>

#include "engine/base/strings.h"

namespace pondero::play {
namespace {

constexpr size_t kErrorsKept = 5;
constexpr size_t kLinesKept = 5000;

}  // namespace

std::vector<std::string> FaultLog::TakeFaults() {
  const std::scoped_lock lock(_mutex);
  return std::exchange(_faults, {});
}

std::vector<std::string> FaultLog::RecentErrors() {
  const std::scoped_lock lock(_mutex);
  return {_errors.begin(), _errors.end()};
}

void FaultLog::Anticipate(std::string text) {
  const std::scoped_lock lock(_mutex);
  _anticipated.push_back(std::move(text));
}

std::vector<std::string> FaultLog::StillAnticipated() {
  const std::scoped_lock lock(_mutex);
  return _anticipated;
}

void FaultLog::TolerateErrors() {
  const std::scoped_lock lock(_mutex);
  _toleratesErrors = true;
}

void FaultLog::TolerateErrors(std::string text) {
  const std::scoped_lock lock(_mutex);
  _tolerated.push_back(std::move(text));
}

bool FaultLog::Heard(std::string_view text) {
  const std::scoped_lock lock(_mutex);
  return std::ranges::any_of(_lines, [&](const std::string& line) { return Contains(line, text); });
}

void FaultLog::Hear(LogLevel level, std::string_view message) {
  const std::scoped_lock lock(_mutex);
  if (level == LogLevel::Error || level == LogLevel::Exception) {
    const auto match = std::ranges::find_if(
        _anticipated, [&](const std::string& text) { return Contains(message, text); });
    // One message uses up one text: to cover two errors with the same words, anticipate them
    // twice.
    if (match != _anticipated.end()) {
      // Tolerance is asked only of errors: an exception that was not anticipated is a fault even
      // then.
      _anticipated.erase(match);
    } else if (level == LogLevel::Exception ||
               (!_toleratesErrors && !std::ranges::any_of(_tolerated, [&](const std::string& text) {
                 return Contains(message, text);
               }))) {
      _faults.emplace_back(message);
    }
  }
  // Exceptions stay out of this queue, though not out of the lines.
  if (level == LogLevel::Error) _errors.emplace_back(message);
  if (_errors.size() > kErrorsKept) _errors.pop_front();
  _lines.emplace_back(message);
  if (_lines.size() > kLinesKept) _lines.pop_front();
}

}  // namespace pondero::play
