#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/time.h"
#include "game/libs/prelude.h"

namespace pondero {

// "BigRedApple" gives "Big Red Apple".
std::string SplitOnCapitalLetters(std::string_view text);
// At most that many characters, and ".." if there were more.
std::string Clip(std::string_view text, int desiredTextLength);
// 999, 1.5K, 2.34M, 1.235B.
std::string ToKMB(int num);

// Measures real time from when it is made.
class Stopwatch {
 public:
  // Logs, and returns, "caller --> message --> 1.5ms".
  std::string Stop(std::string_view caller, std::string_view message,
                   std::optional<Color> color = {});

 private:
  double _start = Time::Real();
  std::optional<double> _end;
};

}  // namespace pondero
