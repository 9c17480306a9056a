/*
 * Puts one shared prefix before privacy messages and hands them to TarvoLogger.
 */
#pragma once

#include "game/libs/logging/tarvo_logger.h"

namespace pondero {

inline constexpr std::string_view kPrivacyLogPrefix = "[TarvoSdkCheck] Privacy: ";

// The builtins are default arguments, so they name the function and file that call LogPrivacy.
inline void LogPrivacy(std::string_view message, std::string_view caller = __builtin_FUNCTION(),
                       std::string_view file = __builtin_FILE()) {
  TarvoLogger::Log(fmt::format("{}{}", kPrivacyLogPrefix, message), caller, file);
}

}  // namespace pondero
