#pragma once

#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// A file that is replaced on another thread, so that no frame waits for the disk. Of contents given
// faster than they can be written, the last counts. Destroying it waits for the writing to end.
class BackgroundFile {
 public:
  explicit BackgroundFile(std::filesystem::path path) : _path(std::move(path)) {}

  void Replace(std::string bytes);  // A failure is logged.

 private:
  std::optional<std::string> TakeNext();

  const std::filesystem::path _path;
  std::mutex _mutex;
  std::optional<std::string> _next;
  bool _isWriting = false;
  std::future<void> _writer;
};

}  // namespace engine
