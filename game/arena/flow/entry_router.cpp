/*
 * Routes a tap on the arena icon to a screen, a popup or nothing. The tap enters through
 * ZibboArenaEntryOpener, which passes it to the installed ZibboArenaEntryRouter; there OpenAsync
 * drops overlapping taps, may request maintenance and hands the state to RouteAsync. The state is
 * what the icon showed, so the locked and ended branches read a snapshot of their own. An ended
 * match without a final rank takes the longest path, with several timed reads. A router has to be
 * installed before a tap can open anything.
 */
#include "game/arena/flow/entry_router.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/arena/flow/maintenance_runner.h"
#include "game/core/localization/localized_string.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "game/screens/popups/notices.h"
#include "platform/device.h"

namespace pondero {

ZibboArenaEntryRouter::ZibboArenaEntryRouter(ZibboArenaEntryRouterDependencies d)
    : _d(std::move(d)) {
  // The checks below read _d, because d has already been moved from when this body runs.
  const auto require = [](bool present, std::string_view name) {
    if (!present) {
      throw ArgumentError(
          fmt::format("dependencies: ZibboArenaEntryRouterDependencies.{} is required.", name));
    }
  };
  require(bool(_d.Service), "Service");
  require(bool(_d.Screens), "Screens");
  require(bool(_d.DueScreens), "DueScreens");
  require(bool(_d.BoardOpener), "BoardOpener");
  require(bool(_d.ShowUnlockWarningAsync), "ShowUnlockWarningAsync");
  require(bool(_d.ShowContentEndAsync), "ShowContentEndAsync");
  require(bool(_d.ShowNoInternetAsync), "ShowNoInternetAsync");
  require(bool(_d.IsNetworkReachable), "IsNetworkReachable");
  require(bool(_d.RequestMaintenance), "RequestMaintenance");
  require(bool(_d.DelayAsync), "DelayAsync");
}

std::shared_ptr<ZibboArenaEntryRouter> ZibboArenaEntryRouter::CreateDefault(
    std::string contentEndMessageKey) {
  if (contentEndMessageKey.empty()) throw ArgumentError("contentEndMessage is required.");
  // A function instead of a value, so that each use asks for the service again rather than keeping
  // the one from setup. The same goes for screens.
  const auto service = [] { return ZibboArenaRuntime::Service(); };
  const auto screens = [] { return ZibboArenaScreens::Current(); };
  // Filled by position, so the order here has to follow the fields of
  // ZibboArenaEntryRouterDependencies.
  return std::make_shared<ZibboArenaEntryRouter>(ZibboArenaEntryRouterDependencies{
      service, screens, std::make_shared<ZibboArenaDueScreens>(service, screens),
      ZibboArenaBoardOpener::CreateDefault(ZibboArenaBoardSource::Icon),
      [](int level) { return UnlockWarningPopup::InitializeAndShowAsync(level); },
      [key = std::move(contentEndMessageKey)] {
        // The key is looked up when the popup opens, not when the router is built.
        return UnlockWarningPopup::InitializeAndShowAsync(LocalizedString(key).Get(), {});
      },
      [] { return NoInternetConnectionPopup::InitializeAndShowAsync(); },
      [] { return Seam<platform::IDevice>().IsNetworkReachable(); },
      &ZibboArenaLifecycle::RequestMaintenance,
      [](double seconds) { return DelayRealtime(seconds); }});
}

Task<> ZibboArenaEntryRouter::OpenAsync(ZibboArenaEntryState state) {
  // A second tap is dropped, not queued. The opener is asked as well, because it can be busy with
  // an opening that did not start from this tap handler.
  if (_isHandlingTap || _d.BoardOpener->IsOpening()) co_return;
  _isHandlingTap = true;
  try {
    // An ended match requests nothing here; ShowEndedAsync reads the ranks itself.
    if (state != ZibboArenaEntryState::Ended) _d.RequestMaintenance(ICON_TAP_TRIGGER);
    co_await RouteAsync(state);
  } catch (const std::exception& error) {
    Log::Error("{}: opening the entry in state {} failed: {}", "ZibboArenaEntryRouter",
               EnumName(state), error.what());
  }
  _isHandlingTap = false;
}

Task<> ZibboArenaEntryRouter::RouteAsync(ZibboArenaEntryState state) {
  switch (state) {
    case ZibboArenaEntryState::Locked:
      return ShowLockedAsync();
    case ZibboArenaEntryState::Open:
      return ShowOpenAsync();
    case ZibboArenaEntryState::Joined:
      // Wrapped in a coroutine to turn the board's handle into the plain Task<> that the other
      // branches return.
      return Run([opener = _d.BoardOpener]() -> Task<> {
        co_await opener->OpenAsync(ZibboArenaScreenHost::Home);
      });
    case ZibboArenaEntryState::Ended:
      return ShowEndedAsync();
    default:
      return CompletedTask();
  }
}

Task<> ZibboArenaEntryRouter::ShowLockedAsync() {
  const ZibboArenaSnapshot snapshot = _d.Service()->GetSnapshot();
  // Checked first, because LevelToComplete is used only while the content has not ended.
  if (snapshot.IsContentEnd) return _d.ShowContentEndAsync();
  return _d.ShowUnlockWarningAsync(snapshot.LevelToComplete);
}

Task<> ZibboArenaEntryRouter::ShowOpenAsync() {
  if (!_d.IsNetworkReachable()) co_return co_await _d.ShowNoInternetAsync();
  co_await _d.Screens()->ShowInfoAsync(ZibboArenaScreenHost::Home, {});
}

// An error is logged and goes no further, so ShowEndedAsync sees a failed read as a finished one
// and can try again.
Task<> ZibboArenaEntryRouter::ResolveFinalRanksAsync() {
  try {
    co_await _d.Service()->ResolveFinalRanksAsync({});
  } catch (const std::exception& error) {
    Log::Error("{}: reading the final ranks failed: {}", "ZibboArenaEntryRouter", error.what());
  }
}

// Makes up to 3 reads of at most 3 seconds, with up to 2 pauses of 1 second between them, so a tap
// waits about 11 seconds at the longest. A read that reaches its limit ends the attempts at once,
// as does a lost connection.
Task<> ZibboArenaEntryRouter::ShowEndedAsync() {
  std::optional<ZibboArenaRecordView> ended = _d.Service()->GetSnapshot().EndedRecord;
  for (int attempt = 1;; ++attempt) {
    // Checked in every round, because the record is read again after each wait and may be gone by
    // then.
    if (!ended) co_return;
    if (ended->FinalRank) {
      co_await _d.DueScreens->ShowResultAsync(ZibboArenaScreenHost::Home, {});
      co_return;
    }
    const Task<> read = ResolveFinalRanksAsync();
    const Task<> limit = _d.DelayAsync(RankReadLimitSeconds);
    // Gives 0 when the read finished first and 1 when the limit did. Nothing here cancels the
    // slower one, so the snapshot decides below whether a rank has arrived.
    const int first = co_await WhenAny(read, limit);
    ended = _d.Service()->GetSnapshot().EndedRecord;
    // Attempts 1 and 2 can go round again; attempt 3 always falls through to the final check.
    if (first == 0 && attempt <= RankReadAttempts - 1 && _d.IsNetworkReachable()) {
      // With the rank already there the pause is skipped, and the next round shows the result.
      if (ended && !ended->FinalRank) {
        co_await _d.DelayAsync(RankReadRetryDelaySeconds);
        ended = _d.Service()->GetSnapshot().EndedRecord;
      }
      continue;
    }
    if (!ended) co_return;
    if (ended->FinalRank) {
      co_await _d.DueScreens->ShowResultAsync(ZibboArenaScreenHost::Home, {});
      co_return;
    }
    if (!_d.IsNetworkReachable()) co_await _d.ShowNoInternetAsync();
    co_return;
  }
}

namespace {

struct Installed {
  std::shared_ptr<ZibboArenaEntryRouter> router;
  int64_t registration = 0;
};

}  // namespace

Task<> ZibboArenaEntryOpener::OpenAsync(ZibboArenaEntryState state) {
  const auto router = Global<Installed>().router;
  if (!router) {
    Log::Warning("{}: no entry router is installed, so the {} tap opens nothing.",
                 "ZibboArenaEntryOpener", EnumName(state));
    return CompletedTask();
  }
  return router->OpenAsync(state);
}

Disposable ZibboArenaEntryOpener::Install(std::shared_ptr<ZibboArenaEntryRouter> router) {
  if (!router) throw ArgumentError("router is required.");
  Installed& installed = Global<Installed>();
  installed.router = std::move(router);
  // Installing one router gives 1 and a second gives 2. Disposing the first then compares 2 with 1
  // and leaves the second in place.
  const int64_t registration = ++installed.registration;
  return Disposable([registration] {
    // An older registration never removes a newer router.
    if (Global<Installed>().registration == registration) Global<Installed>().router.reset();
  });
}

// The registration number is kept, so that a Disposable from before the clearing cannot match a
// router installed after it.
void ZibboArenaEntryOpener::ClearStaticState() { Global<Installed>().router.reset(); }

}  // namespace pondero
