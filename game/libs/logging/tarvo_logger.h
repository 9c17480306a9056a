#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/base/enum_names.h"
#include "game/libs/prelude.h"

namespace pondero {

// The SDK layer's log: a level gate and one line format over the engine's log. Any thread may
// write. Callers give only the message; their function and file fill themselves in.
class TarvoLogger {
 public:
  enum class LogLevel { NotImplemented, None, Error, Warning, Info, Debug };
  static constexpr std::string_view PrefixLog = "TarvoSdk";

  static void Log(std::string_view message, std::string_view caller = __builtin_FUNCTION(),
                  std::string_view file = __builtin_FILE());
  static void LogWarning(std::string_view message, std::string_view caller = __builtin_FUNCTION(),
                         std::string_view file = __builtin_FILE());
  static void LogError(std::string_view message, std::string_view caller = __builtin_FUNCTION(),
                       std::string_view file = __builtin_FILE());

  // Error until the SDK's configuration sets another, on the main thread.
  static LogLevel CurrentLevel();
  static void SetLevel(LogLevel level);
};

ENUM_NAMES(TarvoLogger::LogLevel, NotImplemented, None, Error, Warning, Info, Debug)

// The SDK layer's lines write truth values with a capital.
constexpr std::string_view TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace pondero
