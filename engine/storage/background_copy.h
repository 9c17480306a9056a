#pragma once

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

namespace engine {

// A copy of a file, made again on a worker whenever asked, so that no frame waits for the disk or
// for the copying. Of copies asked for faster than they can be made, the last counts. Whoever
// changes the file holds Writing() meanwhile, so that no copy is taken of it halfway. Destroying
// it waits for the copying to end. Main thread.
class BackgroundCopy {
 public:
  BackgroundCopy(std::filesystem::path source, std::filesystem::path copy)
      : _source(std::move(source)), _copy(std::move(copy)) {}
  ~BackgroundCopy();
  BackgroundCopy(const BackgroundCopy&) = delete;
  BackgroundCopy& operator=(const BackgroundCopy&) = delete;

  [[nodiscard]] std::unique_lock<std::mutex> Writing();
  void Refresh();  // A failure is logged.

  // Called by the worker as each copy begins, with the lock held: tests stop a copy there, to
  // fork in the middle of one.
  static inline std::function<void()> whileCopying;

 private:
  void Serve();
  void ForgetTheParent();

  const std::filesystem::path _source, _copy;
  pid_t _process = getpid();
  std::mutex _mutex;
  std::condition_variable _copied;
  bool _isAsked = false;    // For a copy that has not yet begun.
  bool _isCopying = false;  // A worker has the copying in hand.
};

}  // namespace engine
