/*
 * Ends a time measurement and writes it as one log line, coloured on request.
 */
#include "game/core/helpers/stopwatch.h"

#include "engine/base/log.h"
#include "engine/base/math.h"

namespace pondero {

std::string Stopwatch::Stop(std::string_view caller, std::string_view message,
                            std::optional<Color> color) {
  // The first call fixes the end, so later calls report the same duration.
  if (!_end) _end = Time::Real();
  std::string line = fmt::format("{} --> {} --> {:g}ms", caller, message, (*_end - _start) * 1000);
  if (color) {
    // Clamping keeps a channel to two hex digits: 1.5 gives FF.
    auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    line = fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color->r), byte(color->g),
                       byte(color->b), line);
  }
  Log::Info("{}", line);
  return line;
}

}  // namespace pondero
