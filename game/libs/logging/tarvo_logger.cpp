/*
 * Filters messages by a process-wide level, formats those that pass into one line and hands them
 * to the engine's log. The public calls differ in the level they need and the channel they write
 * to.
 */
#include "game/libs/logging/tarvo_logger.h"

#include <atomic>
#include <filesystem>

#include "engine/base/date_time.h"
#include "engine/base/global.h"
#include "engine/base/log.h"

namespace pondero {
namespace {

using Level = TarvoLogger::LogLevel;

// Other threads read the level, so it cannot be a Global; this one only ends it with the run.
struct ChosenLevel {
  // NotImplemented stands for "not set", which CurrentLevel turns into Error.
  static inline std::atomic<Level> value = Level::NotImplemented;
  ~ChosenLevel() { value = Level::NotImplemented; }
};

void Write(Level needed, LogLevel channel, std::string_view message, std::string_view caller,
           std::string_view file) {
  // Relies on the order of the enum: at Warning, errors and warnings pass and Info is dropped; at
  // None, all three are.
  if (TarvoLogger::CurrentLevel() < needed) return;
  Log::Write(channel, fmt::format("[{}] [{}] ({}.{}) :: {}", DateTime::Now().Format("HH:mm:ss"),
                                  TarvoLogger::PrefixLog,
                                  std::filesystem::path(file).stem().string(), caller, message));
}

}  // namespace

void TarvoLogger::Log(std::string_view message, std::string_view caller, std::string_view file) {
  Write(Level::Info, engine::LogLevel::Info, message, caller, file);
}

void TarvoLogger::LogWarning(std::string_view message, std::string_view caller,
                             std::string_view file) {
  Write(Level::Warning, engine::LogLevel::Warning, message, caller, file);
}

void TarvoLogger::LogError(std::string_view message, std::string_view caller,
                           std::string_view file) {
  Write(Level::Error, engine::LogLevel::Error, message, caller, file);
}

Level TarvoLogger::CurrentLevel() {
  // Read once, so the test and the result use the same value even if another thread sets it.
  const Level level = ChosenLevel::value;
  return level == Level::NotImplemented ? Level::Error : level;
}

// Goes through Global to create the object whose destructor resets the level.
void TarvoLogger::SetLevel(Level level) { Global<ChosenLevel>().value = level; }

}  // namespace pondero
