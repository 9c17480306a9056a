/*
 * Runs exits and retries of a level one at a time. ExitAsync and RetryAsync pick the home route or
 * the caller's own, RunAloneAsync holds the flag that turns a second exit away, and
 * ArriveHomeAsync prepares, shows the home screen and then runs the stop. The steps are injected
 * functions, for which LevelExit::Flow supplies the game's own. The level end's way on is static
 * and does not touch the flag.
 */
#include "game/flow/exit/level_exit.h"

#include "engine/base/global.h"
#include "engine/base/required.h"
#include "engine/base/scope_exit.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"

namespace pondero {

LevelExitFlow::LevelExitFlow(std::function<void(FlowStopReason)> prepareArrival,
                             AsyncFn<> returnHomepageAsync,
                             AsyncFn<void(FlowStopReason)> runLevelReturnAsync,
                             AsyncFn<bool()> hasRetryTakeoverAsync)
    : _prepareArrival(Required(std::move(prepareArrival), "prepareArrival")),
      _returnHomepageAsync(Required(std::move(returnHomepageAsync), "returnHomepageAsync")),
      _runLevelReturnAsync(Required(std::move(runLevelReturnAsync), "runLevelReturnAsync")),
      _hasRetryTakeoverAsync(Required(std::move(hasRetryTakeoverAsync), "hasRetryTakeoverAsync")) {}

Task<LevelExitResult> LevelExitFlow::ExitAsync(FlowStopReason reason, bool returnsHome,
                                               Route routeFalseAsync, std::function<void()> onBegin,
                                               ShowHomeThrough showHomeThrough) {
  Required(routeFalseAsync, "routeFalseAsync");
  // Capturing by reference works because this coroutine's frame, which holds the parameters, lives
  // until the awaited route has ended.
  const Route homeRoute = [&]() -> Task<LevelExitResult> {
    co_await ArriveHomeAsync(reason, showHomeThrough);
    co_return LevelExitResult::Left;
  };
  co_return co_await RunAloneAsync(onBegin, returnsHome ? homeRoute : routeFalseAsync);
}

Task<LevelExitResult> LevelExitFlow::RetryAsync(bool returnsHome, Route routeFalseAsync,
                                                AsyncFn<> restartAsync,
                                                std::function<void()> onBegin) {
  Required(routeFalseAsync, "routeFalseAsync");
  Required(restartAsync, "restartAsync");
  const Route homeRoute = [&]() -> Task<LevelExitResult> {
    const bool isTakenOver = co_await _hasRetryTakeoverAsync();
    // A retry that is taken over becomes a trip home with the stop for a loss. Both ways report
    // Left.
    co_await (isTakenOver ? ArriveHomeAsync(FlowStopReason::Loss, {}) : restartAsync());
    co_return LevelExitResult::Left;
  };
  co_return co_await RunAloneAsync(onBegin, returnsHome ? homeRoute : routeFalseAsync);
}

Task<LevelExitResult> LevelExitFlow::RunAloneAsync(std::function<void()> onBegin, Route route) {
  // Nothing suspends between this test and setting the flag, so a second call during an exit gets
  // Ignored, and its onBegin is not called.
  if (_isExiting) co_return LevelExitResult::Ignored;
  _isExiting = true;
  // Also resets the flag when onBegin or the route throws; otherwise one failed exit would block
  // the later ones.
  const ScopeExit ended([this] { _isExiting = false; });
  if (onBegin) onBegin();
  co_return co_await route();
}

Task<> LevelExitFlow::ArriveHomeAsync(FlowStopReason reason, ShowHomeThrough showHomeThrough) {
  _prepareArrival(reason);
  std::exception_ptr failure;
  try {
    co_await (showHomeThrough ? showHomeThrough(_returnHomepageAsync) : _returnHomepageAsync());
  } catch (...) {
    // Kept for later, because co_await is not allowed inside a catch block and the stop has to run
    // even if going home failed. If the stop throws as well, its exception goes out instead of
    // this one.
    failure = std::current_exception();
  }
  // Only the stop releases the locks that preparing took.
  co_await _runLevelReturnAsync(reason);
  if (failure) std::rethrow_exception(failure);
}

Task<LevelExitResult> LevelExitFlow::ContinueUnlessLevelEndStopTookOverAsync(
    AsyncFn<bool()> runLevelEndStopAsync, std::function<bool()> isLevelEndScreenShowing,
    AsyncFn<bool()> continueAsync, AsyncFn<> returnToLevelEndAsync) {
  Required(runLevelEndStopAsync, "runLevelEndStopAsync");
  Required(isLevelEndScreenShowing, "isLevelEndScreenShowing");
  Required(continueAsync, "continueAsync");
  Required(returnToLevelEndAsync, "returnToLevelEndAsync");

  if (co_await runLevelEndStopAsync())
    co_return isLevelEndScreenShowing() ? LevelExitResult::StayedOnLevelEnd : LevelExitResult::Left;
  if (co_await continueAsync()) co_return LevelExitResult::Left;
  // Brings the level end back only if the failed attempt to go on has closed it.
  if (!isLevelEndScreenShowing()) co_await returnToLevelEndAsync();
  co_return LevelExitResult::StayedOnLevelEnd;
}

LevelExitFlow& LevelExit::Flow() {
  struct GameExit : LevelExitFlow {
    GameExit()
        : LevelExitFlow(
              &FlowStop::PrepareArrival, &LevelManager::ReturnHomepage,
              [](FlowStopReason reason) { return FlowStop::RunLevelReturnAsync(reason, true); },
              [] { return FlowStop::HasRetryTakeoverAsync(true); }) {}
  };
  return Global<GameExit>();
}

}  // namespace pondero
