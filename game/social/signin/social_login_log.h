#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"

// The log of sign-in and the cloud save. No line holds a token; player ids go through Id.
namespace pondero::SocialLoginLog {

void Write(engine::LogLevel severity, std::string_view message);
inline void Log(std::string_view message) { Write(engine::LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(engine::LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(engine::LogLevel::Error, message); }
// Whether the log keeps info lines, and so may name players.
bool AllowsPlayerDetails();
// "none", the id, or "hidden" when the log may not name players.
std::string Id(const std::optional<std::string>& value);

}  // namespace pondero::SocialLoginLog
