/*
 * Sends the backend's messages either to the console streams or to the engine's log, keeping the
 * three levels apart.
 */
#include "game/backend/auth/logger.h"

#include "engine/base/log.h"

namespace pondero::backend {

void ConsoleLogger::Log(std::string_view message) { fmt::print("{}\n", message); }
void ConsoleLogger::LogWarning(std::string_view message) { fmt::print("WARNING: {}\n", message); }
void ConsoleLogger::LogError(std::string_view message) {
  fmt::print(stderr, "ERROR: {}\n", message);
}

// The message is passed as an argument and not as the format, so braces in it, as in logged JSON,
// are printed as they are.
void TarvoLoggerForApi::Log(std::string_view message) { engine::Log::Info("{}", message); }
void TarvoLoggerForApi::LogWarning(std::string_view message) {
  engine::Log::Warning("{}", message);
}
void TarvoLoggerForApi::LogError(std::string_view message) { engine::Log::Error("{}", message); }

}  // namespace pondero::backend
