/*
 * Passes contents to one writing thread through a single slot, which a later Replace overwrites
 * until the writer takes it.
 */
#include "engine/storage/background_file.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

void BackgroundFile::Replace(std::string bytes) {
  {
    const std::scoped_lock lock(_mutex);
    _next = std::move(bytes);
    if (std::exchange(_isWriting, true)) return;
  }
  _writer = std::async(std::launch::async, [this] {
    while (const std::optional<std::string> next = TakeNext()) {
      try {
        WriteFileAtomically(_path, *next);
      } catch (const IoError& error) {
        Log::Warning("{}", error.what());
      }
    }
  });
}

std::optional<std::string> BackgroundFile::TakeNext() {
  const std::scoped_lock lock(_mutex);
  // Cleared under the same lock that finds the slot empty, so a Replace right after starts a new
  // writer.
  _isWriting = _next.has_value();
  return std::exchange(_next, std::nullopt);
}

}  // namespace engine
