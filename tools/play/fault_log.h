#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// Listens to the log for errors and exceptions, each of which fails a run unless it was
// anticipated.
class FaultLog {
 public:
  // The errors and exceptions not anticipated, since the last call.
  std::vector<std::string> TakeFaults();
  // The last few errors, anticipated or not.
  std::vector<std::string> RecentErrors();

  // The next error or exception that contains this text is no fault.
  void Anticipate(std::string text);
  // The texts whose errors or exceptions have not come.
  std::vector<std::string> StillAnticipated();
  // From now on an error is no fault, for a run that spoils things on purpose and counts them.
  void TolerateErrors();
  // From now on an error that contains this text is no fault, however often it comes.
  void TolerateErrors(std::string text);
  // Whether a line of the log, of any level, held this text. The newest lines are kept.
  bool Heard(std::string_view text);

 private:
  void Hear(LogLevel level, std::string_view message);

  std::mutex _mutex;
  std::vector<std::string> _faults;
  std::vector<std::string> _anticipated;
  bool _toleratesErrors = false;
  std::vector<std::string> _tolerated;
  std::deque<std::string> _errors;
  std::deque<std::string> _lines;
  Log::Listener _listener{[this](LogLevel level, std::string_view text) { Hear(level, text); }};
};

}  // namespace pondero::play
