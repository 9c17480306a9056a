/*
 * Waits out the delay in a coroutine whose task nobody keeps, and checks for the owner only when
 * time is up.
 */
#include "engine/async/after.h"

#include "engine/async/wait.h"

namespace engine {
namespace {

Task<> WaitAndAct(double seconds, std::function<void()> action) {
  co_await DelayRealtime(seconds);
  action();
}

}  // namespace

void AfterRealtime(const Owner& owner, double seconds, std::function<void()> action) {
  WaitAndAct(seconds, WhileAlive(owner, std::move(action)));
}

}  // namespace engine
