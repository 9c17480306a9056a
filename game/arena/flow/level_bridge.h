#pragma once

#include <functional>
#include <memory>

#include "engine/base/disposable.h"
#include "engine/scene/component.h"
#include "game/arena/flow/open_day_notifications.h"
#include "game/arena/flow/post_level_queue.h"
#include "game/flow/warnings/warning_definition.h"
#include "game/level/level_manager.h"

namespace pondero {

// Turns the level manager's events into the arena's wins and losses: main levels only.
class ZibboArenaLevelTracker {
 public:
  ZibboArenaLevelTracker(
      std::function<bool()> isMainLevel, std::function<std::string()> currentLevelId,
      std::function<Task<ZibboArenaWinOutcome>(ZibboArenaWinInput)> recordWinAsync,
      std::function<void(ZibboArenaLossReason)> recordLoss,
      std::function<void(ZibboArenaPostLevelQueue::Win)> storeWin);
  void OnLevelStarted(int levelNo);
  void OnStageSkipped(int levelNo, int stageNo) { ++_skips; }
  void OnLevelFinished(int levelNo, LevelFinishStatus status);
  void OnLevelQuit(int levelNo);

 private:
  static Task<std::optional<ZibboArenaWinOutcome>> RecordWinAsync(
      std::function<Task<ZibboArenaWinOutcome>(ZibboArenaWinInput)> record,
      ZibboArenaWinInput input);
  void RecordLoss(ZibboArenaLossReason reason, int levelNo);

  std::function<bool()> _isMainLevel;
  std::function<std::string()> _currentLevelId;
  std::function<Task<ZibboArenaWinOutcome>(ZibboArenaWinInput)> _recordWinAsync;
  std::function<void(ZibboArenaLossReason)> _recordLoss;
  std::function<void(ZibboArenaPostLevelQueue::Win)> _storeWin;
  bool _isMainLevelRunning = false;
  std::string _levelId;
  int _skips = 0;
};

namespace ZibboArenaLateWinWatcher {
// A counted win whose outcome came later than the limit asks for a stop of its own.
Task<> WatchAsync(ZibboArenaPostLevelQueue::Win win, std::function<double()> elapsedSeconds,
                  double limitSeconds, std::function<void()> requestDeferredStop);
}  // namespace ZibboArenaLateWinWatcher

// Plugs the arena into the game while it is enabled: its flow-stop steps, fail-flow warning and
// abandon handler, the home icon's router, the level events and the open-day notifications.
class ZibboArenaLevelResultBridge : public Component {
 public:
  static constexpr auto MULTIPLIER_LOSS_TITLE = "arena.multiplier_loss.title";
  static constexpr auto MULTIPLIER_LOSS_DESCRIPTION = "arena.multiplier_loss.description";
  // The ladder beside the warning, with the umbrella sliding down it.
  static constexpr auto MULTIPLIER_LADDER_CONTENT = "content/arena/multiplier_ladder";
  static constexpr auto CONTENT_END_MESSAGE = "arena.content_end";
  static constexpr auto OPEN_NOTIFICATION_TEXT = "arena.open_notification";

  // What the scene would set: the warning's page and the two texts.
  std::optional<FailFlowWarningDefinition> multiplierLossWarningDefinition;
  std::string contentEndMessage = CONTENT_END_MESSAGE;
  std::string arenaOpenNotificationText = OPEN_NOTIFICATION_TEXT;

  static void StoreWin(ZibboArenaPostLevelQueue::Win win);
  static void Observe(AnyTask task, std::string work);
  static FailFlowWarningDefinition DefaultWarningDefinition();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPause(bool paused) override;

 private:
  void StopNotifications();
  void RequestNotifications();

  std::unique_ptr<ZibboArenaLevelTracker> _tracker;
  std::vector<Disposable> _stepRegistrations;
  Disposable _warning, _definition, _abandon, _router;
  std::vector<Subscription> _levelEvents, _notificationRequests;
  std::shared_ptr<ZibboArenaNotificationScheduler> _scheduler;
  std::optional<CancellationSource> _enabledCancellation;
};

}  // namespace pondero
