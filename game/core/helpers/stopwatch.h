#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/time.h"
#include "game/libs/prelude.h"

namespace pondero {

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
