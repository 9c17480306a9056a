#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/base/owner.h"
#include "game/flow/stops/flow_stop_types.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class LevelExitResult {
  Ignored = 0,  // Another exit was running.
  Left = 1,
  StayedOnLevelEnd = 2,
};

// The path that every way out of a level takes, one at a time.
class LevelExitFlow : public Owner {
 public:
  using Route = AsyncFn<LevelExitResult()>;
  // Is handed the operation that shows the home screen, and runs it, for instance behind a cover.
  using ShowHomeThrough = AsyncFn<void(AsyncFn<>)>;

  LevelExitFlow(std::function<void(FlowStopReason)> prepareArrival, AsyncFn<> returnHomepageAsync,
                AsyncFn<void(FlowStopReason)> runLevelReturnAsync,
                AsyncFn<bool()> hasRetryTakeoverAsync);

  // Lasts until the stop on the home screen has ended too.
  bool IsExiting() const { return _isExiting; }

  // Goes home and runs the stop there, or else takes the caller's own route.
  Task<LevelExitResult> ExitAsync(FlowStopReason reason, bool returnsHome, Route routeFalseAsync,
                                  std::function<void()> onBegin = {},
                                  ShowHomeThrough showHomeThrough = {});
  // On the home route the level restarts in place, unless a step takes the retry over.
  Task<LevelExitResult> RetryAsync(bool returnsHome, Route routeFalseAsync, AsyncFn<> restartAsync,
                                   std::function<void()> onBegin = {});

  // The level end runs its stop first (true: it took over), and then tries its own way on.
  static Task<LevelExitResult> ContinueUnlessLevelEndStopTookOverAsync(
      AsyncFn<bool()> runLevelEndStopAsync, std::function<bool()> isLevelEndScreenShowing,
      AsyncFn<bool()> continueAsync, AsyncFn<> returnToLevelEndAsync);

 private:
  Task<LevelExitResult> RunAloneAsync(std::function<void()> onBegin, Route route);
  Task<> ArriveHomeAsync(FlowStopReason reason, ShowHomeThrough showHomeThrough);

  std::function<void(FlowStopReason)> _prepareArrival;
  AsyncFn<> _returnHomepageAsync;
  AsyncFn<void(FlowStopReason)> _runLevelReturnAsync;
  AsyncFn<bool()> _hasRetryTakeoverAsync;
  bool _isExiting = false;
};

namespace LevelExit {
LevelExitFlow& Flow();
}

}  // namespace pondero
