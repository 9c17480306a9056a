#include "engine/storage/background_copy.h"

#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/worker.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

BackgroundCopy::~BackgroundCopy() {
  ForgetTheParent();
  std::unique_lock lock(_mutex);
  _copied.wait(lock, [this] { return !_isCopying; });
}

std::unique_lock<std::mutex> BackgroundCopy::Writing() {
  ForgetTheParent();
  return std::unique_lock(_mutex);
}

void BackgroundCopy::Refresh() {
  ForgetTheParent();
  {
    const std::scoped_lock lock(_mutex);
    _isAsked = true;
    if (std::exchange(_isCopying, true)) return;
  }
  RunOnWorkerDetached([this] { Serve(); });
}

void BackgroundCopy::Serve() {
  std::unique_lock lock(_mutex);
  while (std::exchange(_isAsked, false)) {
    if (whileCopying) whileCopying();
    // Read under the lock, as the file is whole only while nobody writes it.
    const std::optional<std::string> bytes = TryReadOwnFile(_source);
    lock.unlock();
    try {
      if (!bytes) throw IoError(fmt::format("cannot read {}", _source.string()));
      WriteFileAtomically(_copy, *bytes);
    } catch (const IoError& error) {
      Log::Warning("{}", error.what());
    }
    lock.lock();
  }
  _isCopying = false;
  _copied.notify_all();
}

// In the child of a fork, the parent's worker is not there to end the copying, and may have held
// the lock as the fork came: both are made anew.
void BackgroundCopy::ForgetTheParent() {
  if (_process == getpid()) return;
  new (&_mutex) std::mutex;
  new (&_copied) std::condition_variable;
  _isCopying = false;
  _process = getpid();
}

}  // namespace engine
