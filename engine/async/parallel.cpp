/*
 * Hands out indices from a shared counter to the calling thread and its helpers, so whichever is
 * free takes the next.
 */
#include "engine/async/parallel.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/async/threads.h"

namespace engine {
namespace {

constexpr int kMostThreads = 4;

thread_local bool isInJob = false;

}  // namespace

int ParallelThreads() {
  static const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
  return threads;
}

void RunInParallel(int count, const std::function<void(int index)>& job) {
  if (count <= 1 || isInJob) {
    for (int index = 0; index < count; ++index) job(index);
    return;
  }
  std::atomic<int> next = 0;
  const auto work = [&] {
    isInJob = true;
    for (int index; (index = next.fetch_add(1)) < count;) job(index);
    isInJob = false;
  };
  // Declared after `next` and `work`, so on return the helpers are joined before what they use is
  // gone.
  std::vector<std::jthread> helpers;
  for (int i = 1; i < std::min(count, ParallelThreads()); ++i)
    helpers.push_back(StartThread("parallel", work));
  work();
}

}  // namespace engine
