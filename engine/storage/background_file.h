#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// A file that is replaced on another thread, so that no frame waits for the disk. Of contents given
// faster than they can be written, the last counts. Destroying it waits for the writing to end.
class BackgroundFile {
 public:
  explicit BackgroundFile(std::filesystem::path path) : _path(std::move(path)) {}
  ~BackgroundFile();
  BackgroundFile(const BackgroundFile&) = delete;
  BackgroundFile& operator=(const BackgroundFile&) = delete;

  void Replace(std::string bytes);  // A failure is logged.

 private:
  void WriteUntilClosed();

  const std::filesystem::path _path;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::optional<std::string> _next;
  bool _isClosing = false;
  // Made at the first replacement and kept, as making a thread costs a frame more than writing.
  std::unique_ptr<std::thread> _writer;
  pid_t _writerProcess = 0;
};

}  // namespace engine
