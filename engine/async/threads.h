#pragma once

#include <concepts>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Stands for a thread of the game's own, from before it starts until its body has returned, so
// that the end of a run can tell that none is left: a thread that runs on while the program's
// statics are destroyed reads them after they have gone. Made by the thread that starts the other,
// moved into it, and held there. It also names the thread, for the stacks of a hung process.
class ThreadMark {
 public:
  explicit ThreadMark(std::string name);
  ~ThreadMark();
  ThreadMark(ThreadMark&& other) noexcept : _id(std::exchange(other._id, 0)) {}
  ThreadMark& operator=(ThreadMark&&) = delete;
  ThreadMark(const ThreadMark&) = delete;

  // On the thread that it stands for, as its body begins.
  void NameThisThread() const;

 private:
  uint64_t _id;  // 0 once moved from.
};

// The names of the game's threads that have been started and have not yet ended, oldest first.
std::vector<std::string> RunningThreads();

// Starts a thread of the game's own, which a body that takes a stop_token is asked to end by.
// Destroying the jthread asks it to stop and waits for it.
template <class Body>
std::jthread StartThread(std::string name, Body body) {
  return std::jthread(
      [mark = ThreadMark(std::move(name)), body = std::move(body)](std::stop_token stop) mutable {
        const ThreadMark held = std::move(mark);
        held.NameThisThread();
        // Declared after the mark, so that what the body holds goes first.
        Body run = std::move(body);
        if constexpr (std::invocable<Body&, std::stop_token>) {
          run(std::move(stop));
        } else {
          run();
        }
      });
}

}  // namespace engine
