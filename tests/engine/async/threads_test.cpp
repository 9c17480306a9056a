#include "engine/async/threads.h"

#include <pthread.h>

#include <atomic>
#include <chrono>

#include "engine/async/worker.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Not;

std::string NameOfThisThread() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

// Counted from before it starts, so that no check made meanwhile misses it, until its body returns;
// named for the stacks, as far as the system keeps a name.
TEST(ThreadsTest, AThreadIsCountedFromItsStartUntilItsBodyReturns) {
  std::string name;
  std::jthread thread = StartThread("a thread of ours", [&](const std::stop_token& stop) {
    name = NameOfThisThread();
    while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
  });
  EXPECT_THAT(RunningThreads(), Contains("a thread of ours"));
  thread.request_stop();
  thread.join();
  EXPECT_EQ(name, "a thread of our");
  EXPECT_THAT(RunningThreads(), Not(Contains("a thread of ours")));

  std::atomic<bool> ran = false;
  StartThread("no stop token", [&] { ran = true; }).join();
  EXPECT_TRUE(ran);
  EXPECT_THAT(RunningThreads(), Not(Contains("no stop token")));
}

using EngineThreadsTest = EngineTest;

// A worker waits a while for its next job, and the end of the engine ends it. The child of a fork
// has none of its parent's threads, and counts none.
TEST_F(EngineThreadsTest, AWorkerRunsUntilTheEngineEnds) {
  std::atomic<bool> done = false;
  RunOnWorkerDetached([&] { done = true; });
  while (!done) std::this_thread::sleep_for(1ms);
  EXPECT_THAT(RunningThreads(), Contains("worker"));
  EXPECT_TRUE(Succeeds(InChild([] { return RunningThreads().empty(); })));
  Restart();
  EXPECT_THAT(RunningThreads(), Not(Contains("worker")));
}

}  // namespace
}  // namespace engine
