#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// Listens to the log for exceptions, which fail a run, and for the errors that may explain one.
class FaultLog {
 public:
  // Those since the last call.
  std::vector<std::string> TakeExceptions();
  std::vector<std::string> RecentErrors();

  // The next exception that contains this text is no fault.
  void Anticipate(std::string text);
  // The texts whose exceptions have not come.
  std::vector<std::string> StillAnticipated();
  // Whether a line of the log, of any level, held this text. The newest lines are kept.
  bool Heard(std::string_view text);

 private:
  void Hear(LogLevel level, std::string_view message);

  std::mutex _mutex;
  std::vector<std::string> _exceptions;
  std::vector<std::string> _anticipated;
  std::deque<std::string> _errors;
  std::deque<std::string> _lines;
  Log::Listener _listener{[this](LogLevel level, std::string_view text) { Hear(level, text); }};
};

}  // namespace pondero::play
