/*
 * Carries level events to the arena service and holds the arena's registrations while the
 * component is enabled. A level's start arms the tracker and the first finish or quit disarms it,
 * so one start gives at most one win or loss. A win travels on as a task that may still be
 * running: the queue stores it, and a watcher awaits it to ask for a deferred stop when the
 * outcome is late. OnCreate has to run before OnEnable, because the event handlers use the tracker
 * built there.
 */
#include "game/arena/flow/level_bridge.h"

#include <chrono>

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "game/arena/flow/entry_router.h"
#include "game/arena/flow/fail_flow_warning.h"
#include "game/arena/flow/flow_stop_steps.h"
#include "game/arena/model/arena_analytics.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/flow/fail/abandon_registry.h"
#include "game/flow/stops/flow_stop.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaLevelResultBridge);

ZibboArenaLevelTracker::ZibboArenaLevelTracker(
    std::function<bool()> isMainLevel, std::function<std::string()> currentLevelId,
    std::function<Task<ZibboArenaWinOutcome>(ZibboArenaWinInput)> recordWinAsync,
    std::function<void(ZibboArenaLossReason)> recordLoss,
    std::function<void(ZibboArenaPostLevelQueue::Win)> storeWin)
    : _isMainLevel(std::move(isMainLevel)),
      _currentLevelId(std::move(currentLevelId)),
      _recordWinAsync(std::move(recordWinAsync)),
      _recordLoss(std::move(recordLoss)),
      _storeWin(std::move(storeWin)) {
  // Checked here so that a missing function fails at construction, not in the middle of a level
  // event.
  if (!_isMainLevel) throw ArgumentError("isMainLevel is required.");
  if (!_currentLevelId) throw ArgumentError("currentLevelId is required.");
  if (!_recordWinAsync) throw ArgumentError("recordWinAsync is required.");
  if (!_recordLoss) throw ArgumentError("recordLoss is required.");
  if (!_storeWin) throw ArgumentError("storeWin is required.");
}

void ZibboArenaLevelTracker::OnLevelStarted(int levelNo) {
  // Skips belong to one attempt, so the count restarts before anything below can throw.
  _skips = 0;
  try {
    _isMainLevelRunning = _isMainLevel();
    _levelId = _currentLevelId();
  } catch (const std::exception& error) {
    // The first read may have set this to true before the level id failed. Clearing it keeps a
    // level with a stale id from being counted.
    _isMainLevelRunning = false;
    Log::Error("{}: reading the start of level {} failed: {}", "ZibboArenaLevelTracker", levelNo,
               error.what());
  }
}

void ZibboArenaLevelTracker::OnLevelFinished(int levelNo, LevelFinishStatus status) {
  // Reads and clears the flag in one step. After a finish, a quit or a second finish for the same
  // start finds false and records nothing.
  if (!std::exchange(_isMainLevelRunning, false)) return;
  if (status == LevelFinishStatus::Fail)
    return RecordLoss(ZibboArenaLossReason::FailAccepted, levelNo);
  // Not awaited, so the level event returns without waiting for the outcome. The level id and skip
  // count are copied into the input, and the next level's start can reset them while this win is
  // still being recorded.
  const ZibboArenaPostLevelQueue::Win win =
      RecordWinAsync(_recordWinAsync, {levelNo, _levelId, _skips});
  try {
    _storeWin(win);
  } catch (const std::exception& error) {
    Log::Error("{}: storing the win of level {} failed: {}", "ZibboArenaLevelTracker", levelNo,
               error.what());
  }
}

void ZibboArenaLevelTracker::OnLevelQuit(int levelNo) {
  // A quit is a loss only while a main level is still open; one that follows a finish leaves the
  // recorded result alone.
  if (std::exchange(_isMainLevelRunning, false)) RecordLoss(ZibboArenaLossReason::Quit, levelNo);
}

// Static, with its arguments taken by value, so the running coroutine holds its own copies and
// does not depend on the tracker staying alive. A failure is logged and becomes an empty outcome,
// which spares those who await the win from handling the exception.
Task<std::optional<ZibboArenaWinOutcome>> ZibboArenaLevelTracker::RecordWinAsync(
    std::function<Task<ZibboArenaWinOutcome>(ZibboArenaWinInput)> record,
    ZibboArenaWinInput input) {
  try {
    co_return co_await record(input);
  } catch (const std::exception& error) {
    Log::Error("{}: recording the win of level {} failed: {}", "ZibboArenaLevelTracker",
               input.LevelNo, error.what());
  }
  co_return std::nullopt;
}

// A failed recording is logged and goes no further, so it can't break the level event that led
// here.
void ZibboArenaLevelTracker::RecordLoss(ZibboArenaLossReason reason, int levelNo) {
  try {
    _recordLoss(reason);
  } catch (const std::exception& error) {
    Log::Error("{}: recording the {} loss of level {} failed: {}", "ZibboArenaLevelTracker",
               EnumName(reason), levelNo, error.what());
  }
}

Task<> ZibboArenaLateWinWatcher::WatchAsync(ZibboArenaPostLevelQueue::Win win,
                                            std::function<double()> elapsed, double limitSeconds,
                                            std::function<void()> requestDeferredStop) {
  if (!elapsed) throw ArgumentError("elapsed is required.");
  if (!requestDeferredStop) throw ArgumentError("requestDeferredStop is required.");
  try {
    // Read before the await, so the difference below covers the whole wait for the outcome.
    const double storedAt = elapsed();
    const std::optional<ZibboArenaWinOutcome> outcome = co_await win;
    // The limit itself counts as late. With a limit of 1.5, a counted win that arrives after 0.4
    // seconds asks for nothing, and one that arrives after 1.5 or 2 seconds asks for a stop. An
    // empty outcome, left by a failed recording, never does.
    if (outcome && outcome->IsCounted() && elapsed() - storedAt >= limitSeconds)
      requestDeferredStop();
  } catch (const std::exception& error) {
    Log::Error("{}: watching a win for a late finish failed: {}", "ZibboArenaLateWinWatcher",
               error.what());
  }
}

void ZibboArenaLevelResultBridge::StoreWin(ZibboArenaPostLevelQueue::Win win) {
  ZibboArenaPostLevelQueue::Store(win);
  // The start time is captured by value because the watcher may call the function long after this
  // method has returned.
  const double start = Time::Real();
  Observe(ZibboArenaLateWinWatcher::WatchAsync(
              win, [start] { return Time::Real() - start; },
              ZibboArenaFlowStopSteps::WIN_WAIT_SECONDS, &FlowStop::RequestDeferredStop),
          "watching a win for a late finish");
}

// Gives a task nobody awaits a place to report its failure. Cancellation is an expected end and
// stays silent.
void ZibboArenaLevelResultBridge::Observe(AnyTask task, std::string work) {
  task.OnDone([task, work = std::move(work)] {
    if (task.Cancelled()) return;
    if (const auto error = task.Error()) {
      try {
        // The error is held as an exception pointer, and rethrowing it is the way to reach its
        // message.
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Error("{}: {} failed: {}", "ZibboArenaLevelResultBridge", work, e.what());
      }
    }
  });
}

FailFlowWarningDefinition ZibboArenaLevelResultBridge::DefaultWarningDefinition() {
  FailFlowWarningDefinition definition;
  definition.definitionId = ZibboArenaFailFlowWarningProvider::DEFINITION_ID;
  definition.warningType = FailFlowWarningType::EventProgress;
  definition.sprite = Picture::Load("content/ui/icons#crown");
  definition.titleLocalizedString = LocalizedString(MULTIPLIER_LOSS_TITLE);
  definition.descriptionLocalizedString = LocalizedString(MULTIPLIER_LOSS_DESCRIPTION);
  definition.contentReference = MULTIPLIER_LADDER_CONTENT;
  return definition;
}

void ZibboArenaLevelResultBridge::OnCreate() {
  // A definition set beforehand is kept; the default only fills a gap.
  if (!multiplierLossWarningDefinition)
    multiplierLossWarningDefinition = DefaultWarningDefinition();
  _tracker = std::make_unique<ZibboArenaLevelTracker>(
      [] { return LevelManager::CurrentLevelType() == LevelType::Main; },
      [] { return LevelManager::CurrentLevelID(); },
      [](ZibboArenaWinInput input) {
        return ZibboArenaRuntime::Service()->RecordWinAsync(input, {});
      },
      [](ZibboArenaLossReason reason) { ZibboArenaRuntime::Service()->RecordLoss(reason); },
      &StoreWin);
}

void ZibboArenaLevelResultBridge::OnEnable() {
  // Each group is released before it is registered again, so enabling twice in a row leaves one
  // set of registrations, not two.
  for (auto& registration : _stepRegistrations) registration.Dispose();
  _stepRegistrations.clear();
  for (const auto& step : ZibboArenaFlowStopSteps::CreateDefault()) {
    _stepRegistrations.push_back(FlowStop::Register(step));
  }
  _warning.Dispose();
  _warning =
      FailFlowWarningRegistry::Register(std::make_shared<ZibboArenaFailFlowWarningProvider>());
  _definition.Dispose();
  // Without a definition only the warning's page is left out. The steps, the abandon handler, the
  // router and the level events are still set up.
  if (!multiplierLossWarningDefinition) {
    Log::Error(
        "ZibboArenaLevelResultBridge has no multiplier loss warning definition, so the fail flow "
        "shows no Zibbo "
        "Arena page.");
  } else {
    _definition = FailFlowWarningDefinitionRegistry::Register(*multiplierLossWarningDefinition);
  }
  _abandon.Dispose();
  _abandon =
      FailFlowAbandonRegistry::Register(std::make_shared<ZibboArenaFailFlowAbandonHandler>());
  _router.Dispose();
  _router = ZibboArenaEntryOpener::Install(ZibboArenaEntryRouter::CreateDefault(contentEndMessage));

  for (auto& subscription : _levelEvents) subscription.Cancel();
  // The handlers refer to the tracker directly, so it must outlive these subscriptions. OnDisable
  // cancels them.
  ZibboArenaLevelTracker& tracker = *_tracker;
  _levelEvents = {
      On(LevelManager::OnLevelStarted, [&tracker](int level) { tracker.OnLevelStarted(level); }),
      On(LevelManager::OnLevelFinished,
         [this](int level, LevelFinishStatus status) {
           // The tracker handles the finish first, so the notifications are asked to run only
           // after the win has been passed on.
           _tracker->OnLevelFinished(level, status);
           if (status == LevelFinishStatus::Success &&
               LevelManager::CurrentLevelType() == LevelType::Main) {
             RequestNotifications();
           }
         }),
      On(LevelManager::OnLevelQuit, [&tracker](int level) { tracker.OnLevelQuit(level); }),
      On(LevelManager::OnStageSkipped,
         [&tracker](int level, int stage) { tracker.OnStageSkipped(level, stage); }),
  };

  // Ends the previous scheduler and its token before new ones are made. Each enabled period gets
  // its own cancellation source, since a cancelled one can't be used again.
  StopNotifications();
  _enabledCancellation.emplace();
  _scheduler = ZibboArenaNotificationScheduler::CreateDefault(arenaOpenNotificationText);
  Observe(_scheduler->StartAsync(_enabledCancellation->Token()),
          "starting the open-day notifications");
  // Both events go through RequestNotifications, which looks up the current scheduler each time
  // and does not hold on to the one just made.
  _notificationRequests = {
      On(FirebaseRemoteConfigManager::OnInitialized(), [this] { RequestNotifications(); }),
      On(ZibboArenaRuntime::ServiceReplaced(), [this] { RequestNotifications(); }),
  };
  ZibboArenaAnalyticsInstaller::EnsureInstalled();
}

void ZibboArenaLevelResultBridge::OnDisable() {
  for (auto& registration : _stepRegistrations) registration.Dispose();
  _stepRegistrations.clear();
  _warning.Dispose();
  _definition.Dispose();
  _abandon.Dispose();
  _router.Dispose();
  for (auto& subscription : _levelEvents) subscription.Cancel();
  _levelEvents.clear();
  StopNotifications();
}

void ZibboArenaLevelResultBridge::OnPause(bool paused) {
  if (!paused) RequestNotifications();
}

void ZibboArenaLevelResultBridge::RequestNotifications() {
  // There is no scheduler while the component is disabled, so a resume that arrives then does
  // nothing.
  if (_scheduler) _scheduler->RequestRunAsync();
}

void ZibboArenaLevelResultBridge::StopNotifications() {
  // The subscriptions go first, so neither event can ask for a run while the scheduler is being
  // shut down. Each part may already be absent, which lets OnEnable call this before anything has
  // started.
  for (auto& subscription : _notificationRequests) subscription.Cancel();
  _notificationRequests.clear();
  if (_enabledCancellation) _enabledCancellation->Cancel();
  _enabledCancellation.reset();
  if (_scheduler) _scheduler->Dispose();
  _scheduler.reset();
}

}  // namespace pondero
