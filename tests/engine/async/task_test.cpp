/*
 * Checks when tasks resume, fail, are cancelled and are freed, on the main thread and on workers.
 * Step() and Advance() drive the frames on which waits end, while Await() runs them until a task
 * is done and throws its failure.
 */
#include "engine/async/task_source.h"
#include "engine/async/worker.h"
#include "engine/base/scope_exit.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
class TaskTest : public EngineTest {};

Task<int> After(double seconds, int value) {
  co_await Delay(seconds);
  co_return value;
}

Task<> FailAfter(double seconds) {
  co_await Delay(seconds);
  throw FormatError("bad luck");
}

TEST_F(TaskTest, RunsToItsFirstRealWaitAndServesSeveralWaiters) {
  std::vector<int> seen;
  const Task<int> shared = After(0.5, 7);
  for (int i = 0; i < 2; ++i) {
    engine::Run([&, i]() -> Task<> {
      // A finished task does not suspend, so 0 and 1 are there before any frame has run.
      seen.push_back(co_await CompletedTask(i));
      seen.push_back(co_await shared + i);
    });
  }
  // Half a second is 30 frames: after 29 both still wait, and the next one serves them in the
  // order in which they began to wait.
  Step(29);
  EXPECT_THAT(seen, ElementsAre(0, 1));
  Step();
  EXPECT_THAT(seen, ElementsAre(0, 1, 7, 8));
}

TEST_F(TaskTest, OnlyRealDelaysPassWhileTimeStandsStill) {
  Time::SetScale(0);
  const Task<> scaled = Delay(0.1), real = DelayRealtime(0.1);
  Advance(1);
  EXPECT_FALSE(scaled.IsDone());
  EXPECT_TRUE(real.IsDone());
}

TEST_F(TaskTest, AFailureIsLoggedOnlyWhenNobodyLooks) {
  // Await() passes the failure on, which counts as looking. The task below is dropped, so its
  // failure goes to the log.
  EXPECT_THROW(Await(WhenAll(After(1, 0), FailAfter(0.1))), FormatError);
  EXPECT_FALSE(Logged("bad luck"));
  FailAfter(0.1);
  Advance(0.2);
  EXPECT_TRUE(Logged("FormatError: bad luck"));
}

TEST_F(TaskTest, WhenAnyAndTimeLimits) {
  // The result is the index of the first to end, here the one-second task.
  EXPECT_EQ(Await(WhenAny(After(2, 0), After(1, 0))), 1);
  EXPECT_TRUE(Await(EndsWithin(After(1, 0), 2)));
  EXPECT_FALSE(Await(EndsWithin(TaskSource<>().GetTask(), 2)));
}

TEST_F(TaskTest, LinkedCancellationEndsAWaitAfterItsSourceHasGone) {
  const CancellationSource outer;
  // The linked source is a temporary, gone after this statement, yet the outer one must still
  // reach the wait through it.
  const Task<> wait = Delay(10, CancellationSource::Linked({outer.Token()}).Token());
  outer.CancelAfter(1);
  EXPECT_THROW(Await(wait, 2), CancelledError);
  EXPECT_TRUE(Delay(1, outer.Token()).Cancelled());
}

TEST_F(TaskTest, ADeferredSourceResumesOnTheNextFrame) {
  const TaskSource<int> source(Resume::Deferred);
  const Task<int> waiter = engine::Run([&]() -> Task<int> { co_return co_await source.GetTask(); });
  // The first result is taken and a second refused, but the waiter goes on only in the next frame.
  EXPECT_TRUE(source.TrySetResult(3));
  EXPECT_FALSE(source.TrySetResult(4));
  EXPECT_FALSE(waiter.IsDone());
  Step();
  EXPECT_EQ(waiter.Result(), 3);
}

TEST_F(TaskTest, WorkersAnswerInTheOrderInWhichTheyBegan) {
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    engine::Run([&, i]() -> Task<> {
      order.push_back(co_await RunOnWorker([i] {
        // The first job sleeps 8 ms and the last 2 ms, so they tend to finish in reverse, while
        // the answers must come in starting order. A -1 would mean that a job ran on the main
        // thread.
        usleep(static_cast<useconds_t>(4 - i) * 2000);
        return IsMainThread() ? -1 : i;
      }));
    });
  }
  Step();
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
  EXPECT_THROW(Await(RunOnWorker([] { throw IoError("disk"); })), IoError);
}

TEST_F(TaskTest, AWorkerThatWaitsForALaterOneHoldsNobodyUpAndAllEndBeforeTheShutdown) {
  std::atomic<int> ended = 0;
  for (int round = 0; round < 3; ++round) {
    std::atomic<bool> released = false;
    const Task<bool> waiter = RunOnWorker([&] {
      // Gives up after about five seconds, so a blocked releaser fails the test instead of hanging
      // it.
      for (int tries = 0; tries < 500 && !released; ++tries) usleep(10'000);
      usleep(20'000);
      ++ended;
      return released.load();
    });
    const Task<> releaser = RunOnWorker([&] {
      released = true;
      ++ended;
    });
    EXPECT_TRUE(Await(waiter));
    Await(releaser);
  }
  {
    const Task<> last = RunOnWorker([&] {
      usleep(50'000);
      ++ended;
    });
  }
  Restart();
  // Three rounds of two jobs and the last one, whose task was dropped before the restart, make
  // seven.
  EXPECT_EQ(ended, 7);
  EXPECT_EQ(Await(RunOnWorker([] { return 5; })), 5);
}

// The child of a fork has none of the parent's workers, and their work under way must not hold its
// clock for good.
TEST_F(TaskTest, AChildForkedWhileWorkIsUnderWayRunsWorkOfItsOwn) {
  std::atomic<bool> released = false;
  const Task<> parents = RunOnWorker([&] {
    while (!released) usleep(1000);
  });
  EXPECT_TRUE(Succeeds(InChild([this] {
    alarm(20);  // Rather than wait for good.
    return Await(RunOnWorker([] { return 5; })) == 5;
  })));
  // The parent's job loops until this is set, so it must come before the wait.
  released = true;
  Await(parents);
}

TEST_F(TaskTest, ACoroutineThatCanNeverGoOnIsFreedWithoutRunning) {
  struct Plain : Owner {
    Task<> Wait(std::shared_ptr<int> count) {
      const ScopeExit exit([&] { ++*count; });
      co_await WaitUntil([this] { return ready; });
    }
    bool ready = false;
  };
  const auto count = std::make_shared<int>();
  // The owner dies at the end of this statement, while its coroutine still waits on a member.
  std::make_unique<Plain>()->Wait(count);
  engine::Run([count]() -> Task<> {
    const Task<> orphan = TaskSource<>().GetTask();
    co_await orphan;
    ++*count;
  });
  Step(2);
  // Neither the scope exit nor the line after the wait has run, and a use count of 1 shows that
  // both coroutines gave back their copies.
  EXPECT_EQ(*count, 0);
  EXPECT_EQ(count.use_count(), 1);
}

TEST_F(TaskTest, AStoredCallbackOutlivesItsOwnReplacement) {
  AsyncFn<std::string()> callback = [text = std::string(40, 'x')]() -> Task<std::string> {
    co_await NextFrame();
    co_return text;
  };
  // The coroutine reads its captured text after the wait, when the callback has already been
  // emptied, so the running call must keep the closure alive.
  const Task<std::string> running = callback();
  callback = nullptr;
  EXPECT_EQ(Await(running).size(), 40U);
  EXPECT_TRUE(callback().IsDone());
}

TEST_F(TaskTest, AnEmptyCallbackGivesTheDefaultResultOrSaysItHasNone) {
  struct NoDefault {
    explicit NoDefault(int) {}
  };
  EXPECT_EQ(AsyncFn<int()>()().Result(), 0);
  // Without a default constructor there is no value to give, so the error comes when the result is
  // asked for.
  EXPECT_THROW(AsyncFn<NoDefault()>()().Result(), InvalidOperationError);
}

}  // namespace
}  // namespace engine
