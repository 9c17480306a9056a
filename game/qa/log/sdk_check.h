#pragma once

#include "game/libs/logging/tarvo_logger.h"

// The QA layer's own diagnostic lines. Their tag keeps them from being captured as errors.
namespace pondero::SdkCheck {

inline constexpr std::string_view kTag = "[TarvoSdkCheck]";

// A format that remembers where it was written.
template <class... Args>
struct Format {
  template <size_t N>
  consteval Format(const char (&text)[N], const char* caller = __builtin_FUNCTION(),
                   const char* file = __builtin_FILE())
      : text(text), caller(caller), file(file) {}

  std::string Tagged(const Args&... args) const {
    return fmt::format("{} {}", kTag, fmt::format(text, args...));
  }

  fmt::format_string<const Args&...> text;
  const char* caller;
  const char* file;
};

template <class... Args>
void Info(Format<std::type_identity_t<Args>...> format, const Args&... args) {
  TarvoLogger::Log(format.Tagged(args...), format.caller, format.file);
}
template <class... Args>
void Warning(Format<std::type_identity_t<Args>...> format, const Args&... args) {
  TarvoLogger::LogWarning(format.Tagged(args...), format.caller, format.file);
}
template <class... Args>
void Error(Format<std::type_identity_t<Args>...> format, const Args&... args) {
  TarvoLogger::LogError(format.Tagged(args...), format.caller, format.file);
}

}  // namespace pondero::SdkCheck
