#pragma once

#include <string_view>

namespace pondero::backend {

// Where the backend's clients write. Any thread may.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Log(std::string_view message) = 0;
  virtual void LogWarning(std::string_view message) = 0;
  virtual void LogError(std::string_view message) = 0;
};

// For use outside the game: standard output, and standard error for errors.
class ConsoleLogger : public ILogger {
 public:
  void Log(std::string_view message) override;
  void LogWarning(std::string_view message) override;
  void LogError(std::string_view message) override;
};

// The engine's log, unfiltered.
class TarvoLoggerForApi : public ILogger {
 public:
  void Log(std::string_view message) override;
  void LogWarning(std::string_view message) override;
  void LogError(std::string_view message) override;
};

}  // namespace pondero::backend
