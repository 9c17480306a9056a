/*
 * Declares the router for taps on the home icon and the seam those taps go through. The router
 * gets its surroundings as one struct of functions and shared objects, so each can be replaced
 * without touching the routing. Install puts a router behind the seam and returns the Disposable
 * that takes it away again.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/base/disposable.h"
#include "game/arena/flow/board_opener.h"
#include "game/arena/flow/flow_stop_steps.h"

namespace pondero {

// The router's constructor throws if one of these is missing. CreateDefault fills them by
// position, so a new or moved field has to be matched there.
struct ZibboArenaEntryRouterDependencies {
  std::function<ZibboArenaServicePtr()> Service;
  std::function<std::shared_ptr<IZibboArenaScreens>()> Screens;
  std::shared_ptr<ZibboArenaDueScreens> DueScreens;
  std::shared_ptr<ZibboArenaBoardOpener> BoardOpener;
  std::function<Task<>(int level)> ShowUnlockWarningAsync;
  std::function<Task<>()> ShowContentEndAsync;
  std::function<Task<>()> ShowNoInternetAsync;
  std::function<bool()> IsNetworkReachable;
  std::function<void(const std::string&)> RequestMaintenance;
  std::function<Task<>(double seconds)> DelayAsync;
};

// What a tap on the home screen's arena icon opens, by the state the icon shows.
class ZibboArenaEntryRouter : public Owner {
 public:
  static constexpr auto ICON_TAP_TRIGGER = "icon_tap";
  static constexpr double RankReadLimitSeconds = 3;
  static constexpr double RankReadRetryDelaySeconds = 1;
  // Counts the first read too, so 3 allows at most 2 pauses.
  static constexpr int RankReadAttempts = 3;

  explicit ZibboArenaEntryRouter(ZibboArenaEntryRouterDependencies dependencies);
  static std::shared_ptr<ZibboArenaEntryRouter> CreateDefault(std::string contentEndMessageKey);

  Task<> OpenAsync(ZibboArenaEntryState state);

 private:
  Task<> RouteAsync(ZibboArenaEntryState state);
  Task<> ShowLockedAsync();
  Task<> ShowOpenAsync();
  Task<> ShowEndedAsync();
  Task<> ResolveFinalRanksAsync();

  ZibboArenaEntryRouterDependencies _d;
  // Stays set through all the waits of OpenAsync, not just while the route is chosen.
  bool _isHandlingTap = false;
};

// The seam that the home icon taps through.
namespace ZibboArenaEntryOpener {
Task<> OpenAsync(ZibboArenaEntryState state);
Disposable Install(std::shared_ptr<ZibboArenaEntryRouter> router);
void ClearStaticState();
}  // namespace ZibboArenaEntryOpener

}  // namespace pondero
