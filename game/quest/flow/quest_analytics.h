/*
 * Declares how the quest reports its progress to analytics, with a tracker that does nothing as an
 * alternative to the real one. Callers see the tracker interface and hand it snapshots. The real
 * tracker gets its event sink, stored state, counters and level context through interfaces, so
 * each can be replaced without touching the rules for when an event is sent. The live classes
 * connect those interfaces to the game's own managers and to Firebase.
 */
#pragma once

#include <memory>
#include <string>

#include "game/config/analytics/firebase_event_manager.h"
#include "game/quest/model/quest_storage.h"

namespace pondero {

namespace ZibboQuestAnalyticsConstants {
inline constexpr auto EventUnavailable = "c_zibbo_quest_unavailable";
inline constexpr auto EventStart = "c_zibbo_quest_start";
inline constexpr auto EventLevelStart = "c_zibbo_quest_level_start";
inline constexpr auto EventLevelComplete = "c_zibbo_quest_level_complete";
inline constexpr auto EventFail = "c_zibbo_quest_fail";
inline constexpr auto EventComplete = "c_zibbo_quest_complete";
// Sent for the Cooldown state; the win reason below covers both a claimed reward and the wait for
// the next daily window.
inline constexpr auto ReasonFailCooldown = "fail_cooldown";
inline constexpr auto ReasonWinCooldown = "win_cooldown";
// The same word that blank string parameters are replaced with, so a missing level id looks the
// same whichever path produced it.
inline constexpr auto UnknownLevelId = "unknown";
}  // namespace ZibboQuestAnalyticsConstants

// Methods that take two snapshots compare the quest before and after a change. The real tracker
// accepts null for either and decides from what is left whether there is anything to report.
class IZibboQuestAnalyticsTracker {
 public:
  virtual ~IZibboQuestAnalyticsTracker() = default;
  virtual Task<> RecordUnavailableAsync(ZibboQuestSnapshotPtr snapshot,
                                        CancellationToken token) = 0;
  virtual Task<> RecordRunStartedAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                                       CancellationToken token) = 0;
  virtual Task<> RecordLevelStartedAsync(ZibboQuestSnapshotPtr snapshot, int levelNo,
                                         std::string levelId, CancellationToken token) = 0;
  virtual Task<> RecordLevelCompletedAsync(ZibboQuestSnapshotPtr before,
                                           ZibboQuestSnapshotPtr after,
                                           CancellationToken token) = 0;
  virtual Task<> RecordRunFailedAsync(ZibboQuestSnapshotPtr before, ZibboQuestSnapshotPtr after,
                                      ZibboQuestAnalyticsFailReason reason,
                                      CancellationToken token) = 0;
  virtual Task<> RecordRunCompletedAsync(ZibboQuestSnapshotPtr before, ZibboQuestSnapshotPtr after,
                                         CancellationToken token) = 0;
};

// Stands in where a tracker is needed but no event should be sent. It still honours cancellation,
// so callers meet the same exception as with the real tracker.
class NoOpZibboQuestAnalyticsTracker final : public IZibboQuestAnalyticsTracker {
 public:
  static std::shared_ptr<IZibboQuestAnalyticsTracker> Instance();
  Task<> RecordUnavailableAsync(ZibboQuestSnapshotPtr, CancellationToken token) override {
    return Check(token);
  }
  Task<> RecordRunStartedAsync(ZibboQuestSnapshotPtr, std::string,
                               CancellationToken token) override {
    return Check(token);
  }
  Task<> RecordLevelStartedAsync(ZibboQuestSnapshotPtr, int, std::string,
                                 CancellationToken token) override {
    return Check(token);
  }
  Task<> RecordLevelCompletedAsync(ZibboQuestSnapshotPtr, ZibboQuestSnapshotPtr,
                                   CancellationToken token) override {
    return Check(token);
  }
  Task<> RecordRunFailedAsync(ZibboQuestSnapshotPtr, ZibboQuestSnapshotPtr,
                              ZibboQuestAnalyticsFailReason, CancellationToken token) override {
    return Check(token);
  }
  Task<> RecordRunCompletedAsync(ZibboQuestSnapshotPtr, ZibboQuestSnapshotPtr,
                                 CancellationToken token) override {
    return Check(token);
  }

 private:
  // This is a plain function and not a coroutine, so a cancelled token throws out of the Record
  // call itself. In the real tracker the exception is held by the task and appears when that is
  // awaited.
  static Task<> Check(CancellationToken token) {
    token.ThrowIfCancelled();
    return {};
  }
};

// The one way out for events: the tracker builds names and parameters and leaves delivery to this.
class IZibboQuestAnalyticsEventSink {
 public:
  virtual ~IZibboQuestAnalyticsEventSink() = default;
  virtual void Send(const std::string& name, const EventParameters& parameters) = 0;
};

class FirebaseZibboQuestAnalyticsEventSink final : public IZibboQuestAnalyticsEventSink {
 public:
  void Send(const std::string& name, const EventParameters& parameters) override {
    FirebaseEventManager::SendEvent(name, parameters);
  }
};

// Counters are read as they stand at the moment of the call. The tracker reads spending and
// purchases at a level's start and again at its end and keeps the difference, so both must count
// upwards during an attempt to give a useful result.
class IZibboQuestAnalyticsCounterProvider {
 public:
  virtual ~IZibboQuestAnalyticsCounterProvider() = default;
  virtual int CurrentLevelBulbsSpent() = 0;
  virtual int ConfirmedPurchaseCount() = 0;
  // Reported with the run's start; it plays no part in the differences.
  virtual int TotalBulbs() = 0;
};

class LiveZibboQuestAnalyticsCounterProvider final : public IZibboQuestAnalyticsCounterProvider {
 public:
  int CurrentLevelBulbsSpent() override;
  int ConfirmedPurchaseCount() override;
  int TotalBulbs() override;
};

// The defaults describe a level that could not be found: number 0, which is formatted as "0000",
// and the id "unknown".
struct ZibboQuestAnalyticsLevelContext {
  int LevelNo = 0;
  std::string LevelId = "unknown";
};

// Asked when a run starts, since that call brings no level of its own. Level starts are given
// their number and id by the caller.
class IZibboQuestAnalyticsLevelContextProvider {
 public:
  virtual ~IZibboQuestAnalyticsLevelContextProvider() = default;
  virtual ZibboQuestAnalyticsLevelContext GetCurrentLevelContext() = 0;
};

class LiveZibboQuestAnalyticsLevelContextProvider final
    : public IZibboQuestAnalyticsLevelContextProvider {
 public:
  ZibboQuestAnalyticsLevelContext GetCurrentLevelContext() override;
};

// The quest's six events. A small record per run in the quest's document makes the run events go
// out once across launches, and adds up the bulbs and purchases of each attempt.
class ZibboQuestAnalytics final : public IZibboQuestAnalyticsTracker {
 public:
  // All four parts are required; a null one throws ArgumentError that names it.
  ZibboQuestAnalytics(
      std::shared_ptr<IZibboQuestAnalyticsEventSink> eventSink,
      std::shared_ptr<IZibboQuestAnalyticsStateStorage> storage,
      std::shared_ptr<IZibboQuestAnalyticsCounterProvider> counterProvider,
      std::shared_ptr<IZibboQuestAnalyticsLevelContextProvider> levelContextProvider);

  Task<> RecordUnavailableAsync(ZibboQuestSnapshotPtr snapshot, CancellationToken token) override;
  Task<> RecordRunStartedAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                               CancellationToken token) override;
  // Opens the attempt that the next level completion or run failure closes, so it should be called
  // before them. If it was not, they still send their event, with differences of 0 and an unknown
  // level.
  Task<> RecordLevelStartedAsync(ZibboQuestSnapshotPtr snapshot, int levelNo, std::string levelId,
                                 CancellationToken token) override;
  Task<> RecordLevelCompletedAsync(ZibboQuestSnapshotPtr before, ZibboQuestSnapshotPtr after,
                                   CancellationToken token) override;
  // The reason is the caller's view of the failure and gives way to expiry when the later snapshot
  // shows it.
  Task<> RecordRunFailedAsync(ZibboQuestSnapshotPtr before, ZibboQuestSnapshotPtr after,
                              ZibboQuestAnalyticsFailReason reason,
                              CancellationToken token) override;
  // Sends the totals added up by earlier completions, so it belongs after the last level's
  // RecordLevelCompletedAsync.
  Task<> RecordRunCompletedAsync(ZibboQuestSnapshotPtr before, ZibboQuestSnapshotPtr after,
                                 CancellationToken token) override;

  static std::string FormatStep(int step);
  static std::string FormatLevelNo(int levelNo);
  static int ResolveAttemptStep(const ZibboQuestSnapshot* snapshot);
  static int64_t ResolveDurationSeconds(const ZibboQuestSnapshot* before,
                                        const ZibboQuestSnapshot* after);

 private:
  // Must be awaited before LoadForRunAsync, which reads the storage without initialising it.
  Task<> EnsureInitializedAsync(CancellationToken token);
  // Returns a copy for the caller to change; nothing is kept until that copy is saved.
  Task<ZibboQuestAnalyticsSaveData> LoadForRunAsync(std::string runId, CancellationToken token);
  // The snapshot matters just when the record holds no attempt for its run, and may be null even
  // then.
  ZibboQuestAnalyticsAttemptSaveData ResolveAttempt(const ZibboQuestAnalyticsSaveData& record,
                                                    const ZibboQuestSnapshot* snapshot);
  // Changes the record in place and returns the attempt's bulbs first, then its purchases.
  std::pair<int, int> CloseAttempt(ZibboQuestAnalyticsSaveData& record,
                                   const ZibboQuestAnalyticsAttemptSaveData& attempt);

  std::shared_ptr<IZibboQuestAnalyticsEventSink> _eventSink;
  std::shared_ptr<IZibboQuestAnalyticsStateStorage> _storage;
  std::shared_ptr<IZibboQuestAnalyticsCounterProvider> _counterProvider;
  std::shared_ptr<IZibboQuestAnalyticsLevelContextProvider> _levelContextProvider;
  // Belongs to this object and is not stored, so each new tracker initialises the storage once for
  // itself.
  bool _isInitialized = false;
};

}  // namespace pondero
