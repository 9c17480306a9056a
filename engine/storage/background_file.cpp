#include "engine/storage/background_file.h"

#include <unistd.h>

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

BackgroundFile::~BackgroundFile() {
  if (!_writer || _writerProcess != getpid()) return;
  {
    const std::scoped_lock lock(_mutex);
    _isClosing = true;
  }
  _wake.notify_one();
  _writer->join();
}

void BackgroundFile::Replace(std::string bytes) {
  {
    const std::scoped_lock lock(_mutex);
    _next = std::move(bytes);
  }
  if (_writer && _writerProcess != getpid()) {
    // In the child of a fork the writer is the parent's: its handle names no thread here, and is
    // left alone.
    [[maybe_unused]] const std::thread* parents = _writer.release();
  }
  if (!_writer) {
    _writerProcess = getpid();
    _writer = std::make_unique<std::thread>([this] { WriteUntilClosed(); });
  }
  _wake.notify_one();
}

void BackgroundFile::WriteUntilClosed() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _next || _isClosing; });
    const std::optional<std::string> next = std::exchange(_next, std::nullopt);
    if (!next) return;
    lock.unlock();
    try {
      WriteFileAtomically(_path, *next);
    } catch (const IoError& error) {
      Log::Warning("{}", error.what());
    }
    lock.lock();
  }
}

}  // namespace engine
