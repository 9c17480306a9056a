#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/sync/progress_sync_gate.h"

namespace pondero {

// Keeps the cloud copy of a linked player's progress: uploads it 5 s after the last change, again
// 5 s after a failure, and at once when the game goes to the background. When the player signs in,
// it merges the device's progress with the cloud's (sign-in sync), restoring and reloading if the
// cloud's wins. One lives for the whole run, on an object that outlives scenes.
class ProgressSyncService final : public Component {
 public:
  static constexpr double UploadDebounceSeconds = 5;
  static constexpr double InFlightUploadWaitTimeoutSeconds = 30;
  static constexpr const char* SyncPendingPrefsKey = "social_login_sync_pending";
  static constexpr const char* PendingUploadPrefsKey = "social_login_upload_pending";
  static constexpr const char* FutureSchemaLockPrefsKey = "social_login_future_schema_lock";
  // The last cloud save of this account that the device could not take, as it was stored.
  static constexpr const char* RefusedCloudPrefsKey = "social_login_refused_cloud";
  // The save time of the cloud save that this device last uploaded or took: the one its next
  // upload may go on top of. A save of another time was made by another device since.
  static constexpr const char* CloudSeenPrefsKey = "social_login_cloud_seen";
  static constexpr int Uncached = -1;
  static constexpr const char* RestoredEventName = "c_progress_restored";
  static constexpr const char* UploadFailedEventName = "c_progress_upload_failed";
  static constexpr const char* SchemaLockEventName = "c_progress_schema_lock";
  static constexpr const char* RestoreInterruptedEventName = "c_progress_restore_interrupted";

  enum class AccountSwitchOutcome : int32_t { AdoptCloud = 0, CarryLocal = 1, StartFresh = 2 };

  // What was found in the cloud: a document, nothing, or something unreadable.
  struct CloudLoad {
    std::optional<ProgressSnapshot> snapshot;
    bool unreadable = false;
    std::string text;  // as stored
  };

  // Makes the one instance, once a run.
  static void Init();
  // Empty before Init.
  static Ref<ProgressSyncService> Instance();

  // Other features hold back what would change progress.
  static bool HoldsProgress();
  static bool HoldsProgressFor(bool syncRunning, const std::function<bool()>& syncPending,
                               const std::function<bool()>& isFeatureEnabled,
                               const std::function<bool()>& isLinked);
  void MarkDirty();
  // Ends when no upload is in flight, or after 30 s.
  Task<> WaitForUploadIdleAsync();

  // 0: no sign-in sync owed; 1: one for the same account; 2: one after a switch of account.
  static int PendingSyncState();
  static void SetPendingSyncState(int state);
  static bool SyncPending() { return PendingSyncState() != 0; }
  static bool FutureSchemaLocked();
  static void SetFutureSchemaLock(bool locked);
  static bool IsLinked();
  static bool IsFeatureEnabled();
  static bool CanUpload();

  Task<> UploadLocalAsync(std::string reason);
  // With checkCloud, the upload first reads the cloud, and gives way to a newer save there.
  Task<> UploadLocalCoreAsync(std::string reason, bool checkCloud = false);
  static std::optional<std::string> ExternalUploadBlocker(bool syncRunning, bool syncPending,
                                                          bool signInBusy);
  static void SendSyncEvent(std::string_view eventName, EventParameters parameters = {});
  static void LogClosedGate(const ProgressSyncGate& gate, std::string_view consequence);

  // After a link: merges the device's progress with the cloud's by the rules below.
  Task<> SyncAfterSignInAsync(bool wasLinked, bool sameUser);
  static Task<CloudLoad> LoadCloudSnapshotAsync();
  // False, with nothing sent and no reload, when the device refused the document.
  Task<bool> RestoreFromCloudAsync(ProgressSnapshot cloud, int reachedBefore, std::string source);
  // With cloudUnseen, the cloud holds a save that this device has not seen, so it is the newer one:
  // it wins at the same level too.
  static bool SameUserCloudWins(bool cloudHasData, const ProgressSnapshot* cloud,
                                const ProgressSnapshot& local, bool cloudUnseen = false);
  static bool IsCloudSeen(const ProgressSnapshot& cloud);
  // "same_user_cloud_newer" for a save that wins at the same level, else "same_user_cloud_ahead".
  static const char* SameUserRestoreSource(const ProgressSnapshot& cloud,
                                           const ProgressSnapshot& local);
  static AccountSwitchOutcome AccountSwitchOutcomeFor(bool cloudHasData, bool localLooksFresh);
  static std::optional<ProgressSnapshot> Sanitize(std::optional<ProgressSnapshot> snapshot);
  void TryRetryPendingSync();
  // On each scene load: opens the sign-in popup again if a restore reload closed it.
  static void OnSceneLoadedReopenPanel();

  bool IsUploading() const { return _uploading; }
  bool IsSyncInProgress() const { return _syncInProgress; }
  bool IsDirty() const { return _dirty; }

  void OnCreate() override;
  void Update() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  Task<> UploadSnapshotAsync(ProgressSnapshot snapshot, std::string reason, int changeAtCapture);
  // Whether the sync ran its action to the end.
  Task<bool> RunSignInSyncAsync(bool wasLinked, bool sameUser);
  static void SetUploadPending(bool pending);
  // How the device's progress stands to the cloud's save, read just now.
  enum class CloudTurn {
    Seen,         // nothing there, nothing readable, or the save this device last saw
    DeviceAhead,  // another device's save, behind this one: upload over it
    Taken,        // another device's newer save, now the device's progress
    Wait,         // nothing may be written now: a newer schema, or a store not ready
  };
  static bool UploadGoesOn(CloudTurn turn) {
    return turn == CloudTurn::Seen || turn == CloudTurn::DeviceAhead;
  }
  static void NoteCloudSeen(const std::optional<std::string>& savedAtUtc);
  // Throws when the cloud cannot be read, so that nothing is written blind.
  Task<CloudTurn> CompareWithCloudAsync(std::string reason);
  // At the start and on coming back: takes a newer save of another device before the player plays.
  Task<> CatchUpWithCloudAsync();
  // Keeps a same-account save that the device refused, and tells the player once.
  static void SetAsideRefusedCloud(const CloudLoad& load);

  bool _dirty = false;
  bool _suppressDirty = false;
  bool _uploading = false;
  bool _syncInProgress = false;
  bool _checkingCloud = false;  // the cloud is being read to see whether another device saved
  bool _cloudCheckDue = false;
  double _cloudCheckAt = 0;
  bool _pendingRetryAttempted = false;
  double _uploadDueAt = 0;
  int _changeCount = 0;  // counts changes, to tell one made while an upload was in flight
};

}  // namespace pondero
