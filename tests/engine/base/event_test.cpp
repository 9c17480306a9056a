#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

// Another thread subscribes and cancels all along while the main thread raises: every raise
// reaches the listener that stays, and the event survives the changes.
TEST(Event, AnyThreadMaySubscribeAndCancelWhileTheMainThreadRaises) {
  Event<int> event;
  int stayed = 0;
  event.Subscribe([&](int) { ++stayed; });
  std::atomic<bool> done = false;
  std::thread other([&] {
    for (int i = 0; i < 20000; ++i) event.Subscribe([](int) {}).Cancel();
    done = true;
  });
  int raises = 0;
  for (; !done || raises < 1000; ++raises) event(raises);
  other.join();
  EXPECT_EQ(stayed, raises);
}

// Cancelled on the way, a listener is still called in this raise, and not in the next.
TEST(Event, AListenerCancelledOnTheWayIsStillCalledInThatRaise) {
  Event<> event;
  std::string calls;
  Subscription second;
  event.Subscribe([&] {
    calls += "a";
    second.Cancel();
  });
  second = event.Subscribe([&] { calls += "b"; });
  event.Subscribe([&] { calls += "c"; });
  event();
  event();
  EXPECT_EQ(calls, "abcac");
}

}  // namespace
}  // namespace engine
