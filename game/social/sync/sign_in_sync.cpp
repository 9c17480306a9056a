/*
 * Settles whether the device's or the cloud's progress survives a sign-in. SyncAfterSignInAsync
 * records that a sync is owed, RunSignInSyncAsync loads the cloud save and chooses between
 * restoring and uploading, and the record is cleared once that has run to its end. For the same
 * account the levels decide, while after a switch of account the new account's save is taken
 * whatever its level. When the cloud save cannot be judged, neither side's progress is overwritten
 * and the sync stays owed for TryRetryPendingSync.
 */
#include "engine/async/wait.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/backend/api_util.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/services/game/wallet.h"
#include "game/backend/session/tarvo_api.h"
#include "game/social/cloud/cloud_document_reader.h"
#include "game/social/signin/bridge_guard.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/progress_sync_service.h"

namespace pondero {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// No document and a blank one both give an empty load, but only a missing document lifts the
// schema lock. Text that does not parse is unreadable. An error from the read itself is not caught
// here and reaches the caller.
Task<ProgressSyncService::CloudLoad> ProgressSyncService::LoadCloudSnapshotAsync() {
  const std::optional<std::string> text = co_await CloudDocumentReader::ReadTextAsync();
  if (!text) {
    SetFutureSchemaLock(false);
    co_return CloudLoad{};
  }
  if (IsBlank(*text)) co_return CloudLoad{};  // the lock stays as it is
  std::optional<ProgressSnapshot> accepted;
  try {
    accepted = Sanitize(ProgressSnapshot::FromJson(Json::Parse(*text)));
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Cloud snapshot parse failed: {}", error.what()));
    co_return CloudLoad{std::nullopt, true};
  }
  if (accepted) co_return CloudLoad{std::move(accepted), false, *text};
  // Sanitize refused the document. A level of 0 is reported as unreadable; a newer schema is
  // reported through the lock instead, so callers must look at the lock before taking an empty
  // snapshot for an empty cloud.
  co_return CloudLoad{std::nullopt, !FutureSchemaLocked(), *text};
}

std::optional<ProgressSnapshot> ProgressSyncService::Sanitize(
    std::optional<ProgressSnapshot> snapshot) {
  if (!snapshot) return std::nullopt;
  // The schema is judged first, so no decision rests on the other fields of a newer document. If
  // the current version were 3, a 4 would lock uploads, while 3 and below go on.
  if (snapshot->schemaVersion > ProgressSnapshot::CurrentSchemaVersion) {
    SetFutureSchemaLock(true);
    SocialLoginLog::Warning(fmt::format(
        "[ProgressSync] Cloud snapshot has newer schema ({0} > {1}); ignoring and locking uploads.",
        snapshot->schemaVersion, ProgressSnapshot::CurrentSchemaVersion));
    return std::nullopt;
  }
  // Comes before the level check, so a document of a known schema lifts the lock even when it is
  // then refused as implausible.
  if (FutureSchemaLocked()) {
    SetFutureSchemaLock(false);
    SocialLoginLog::Log(
        "[ProgressSync] Valid-schema cloud snapshot seen; future-schema upload lock cleared.");
  }
  if (snapshot->reachedLevel <= 0) {
    SocialLoginLog::Warning(fmt::format("[ProgressSync] Cloud snapshot implausible ({}); ignoring.",
                                        snapshot->Summary()));
    return std::nullopt;
  }
  snapshot->Normalize();
  return snapshot;
}

// With the device at level 12, a cloud at 15 wins, and a cloud at 12 wins only if unseen. With the
// device at 15, a cloud at 12 loses even when unseen, unless the device looks freshly installed.
bool ProgressSyncService::SameUserCloudWins(bool cloudHasData, const ProgressSnapshot* cloud,
                                            const ProgressSnapshot& local, bool cloudUnseen) {
  return cloudHasData && cloud &&
         (local.reachedLevel < cloud->reachedLevel || local.LooksLikeFreshInstall() ||
          (cloudUnseen && local.reachedLevel == cloud->reachedLevel));
}

// Meant for a save that has already won: at equal levels, on a device that does not look fresh, it
// can only have won by being unseen.
const char* ProgressSyncService::SameUserRestoreSource(const ProgressSnapshot& cloud,
                                                       const ProgressSnapshot& local) {
  return cloud.reachedLevel == local.reachedLevel && !local.LooksLikeFreshInstall()
             ? "same_user_cloud_newer"
             : "same_user_cloud_ahead";
}

// The device's state matters only when the new account has no data; otherwise its save is adopted
// even over a higher local level.
ProgressSyncService::AccountSwitchOutcome ProgressSyncService::AccountSwitchOutcomeFor(
    bool cloudHasData, bool localLooksFresh) {
  if (cloudHasData) return AccountSwitchOutcome::AdoptCloud;
  return localLooksFresh ? AccountSwitchOutcome::StartFresh : AccountSwitchOutcome::CarryLocal;
}

Task<> ProgressSyncService::SyncAfterSignInAsync(bool wasLinked, bool sameUser) {
  if (_syncInProgress) {
    SocialLoginLog::Warning(
        "[ProgressSync] Sign-in sync already in progress; ignoring duplicate call.");
    co_return;
  }
  _syncInProgress = true;
  // A switch of account that is still owed stays one: signing in again before it has run must
  // not turn the previous account's progress into this account's cloud save.
  if (PendingSyncState() == 2) sameUser = false;
  // Stored before the first wait, so a run that ends in the middle of the sync leaves it owed,
  // along with whether the account was switched.
  SetPendingSyncState(sameUser ? 1 : 2);
  bool completed = false;
  try {
    completed = co_await RunSignInSyncAsync(wasLinked, sameUser);
  } catch (const std::exception& error) {
    SocialLoginLog::Error(fmt::format("[ProgressSync] Sign-in sync failed: {}: {}",
                                      ErrorTypeName(error), error.what()));
  }
  // A postponed or failed sync skips this and keeps its state, which also keeps CanUpload false
  // until the sync is settled.
  if (completed) SetPendingSyncState(0);
  _syncInProgress = false;
}

Task<bool> ProgressSyncService::RunSignInSyncAsync(bool wasLinked, bool sameUser) {
  // No blocker check is passed, as a restore does not need one; UploadLocalCoreAsync asks for the
  // blocker itself if it comes to an upload.
  const ProgressSyncGate gate =
      ProgressSyncGate::Evaluate(IsFeatureEnabled, SocialLoginGameBridge::IsProgressStoreReady, {});
  if (!gate.IsOpen()) {
    LogClosedGate(gate, "postponing sign-in sync (will retry)");
    co_return false;
  }
  const double start = Time::Unscaled();
  // An upload still in flight would make UploadLocalCoreAsync return at once without sending
  // anything. Update starts no new one meanwhile, because _syncInProgress is already set.
  while (_uploading) {
    if (Time::Unscaled() - start > InFlightUploadWaitTimeoutSeconds) {
      SocialLoginLog::Warning(
          "[ProgressSync] In-flight upload did not finish in time; aborting sign-in sync (will "
          "retry).");
      co_return false;
    }
    co_await NextFrame();
  }
  const ProgressSnapshot local = ProgressSnapshot::CaptureLocal();
  if (local.restoreInterrupted) SendSyncEvent(RestoreInterruptedEventName);
  CloudLoad load = co_await LoadCloudSnapshotAsync();
  // Must come before the snapshot is used: a newer schema gives an empty load that is not marked
  // unreadable, which would look like an empty cloud and be uploaded over.
  if (FutureSchemaLocked()) {
    SocialLoginLog::Warning(
        "[ProgressSync] Cloud is on a newer schema; deferring sign-in sync (no adopt/upload).");
    co_return false;
  }
  if (load.unreadable) {
    SocialLoginLog::Error(
        "[ProgressSync] Cloud snapshot unreadable; deferring sign-in sync (no adopt/upload).");
    co_return false;
  }
  SocialLoginLog::Log(
      fmt::format("[ProgressSync] Sign-in sync. wasLinked={} sameUser={} local=({}) cloud=({})",
                  TrueFalse(wasLinked), TrueFalse(sameUser), local.Summary(),
                  load.snapshot ? load.snapshot->Summary() : "none"));
  // A cloud save that looks like a fresh install counts as no data, so after a switch of account
  // it does not replace real progress on the device.
  const bool cloudHasData = load.snapshot && !load.snapshot->LooksLikeFreshInstall();
  if (sameUser) {
    const bool cloudUnseen = load.snapshot && !IsCloudSeen(*load.snapshot);
    if (SameUserCloudWins(cloudHasData, load.snapshot ? &*load.snapshot : nullptr, local,
                          cloudUnseen)) {
      if (co_await RestoreFromCloudAsync(*load.snapshot, local.reachedLevel,
                                         SameUserRestoreSource(*load.snapshot, local)))
        co_return true;
      // A store that is not ready may take it at a later try; a save it refuses for what it
      // holds would be refused at every try, and hold the uploads and the gifts for ever.
      if (!ProgressStores::Current().IsReady()) co_return false;
      SetAsideRefusedCloud(load);
    }
    // The cloud was read just above, so the upload does not compare again. If sending fails, the
    // error is caught inside the call and Update repeats the upload, so the sync still counts as
    // done.
    co_await UploadLocalCoreAsync("sign-in");
    co_return true;
  }
  switch (AccountSwitchOutcomeFor(cloudHasData, local.LooksLikeFreshInstall())) {
    case AccountSwitchOutcome::AdoptCloud: {
      SocialLoginLog::Warning(
          "[ProgressSync] Switched to a different account. Adopting its state.");
      ProgressSnapshot adopted = *load.snapshot;
      adopted.PrepareForAccountSwitch();
      // A refusal returns false and leaves the state at 2, so the next try is still treated as a
      // switch of account.
      co_return co_await RestoreFromCloudAsync(adopted, local.reachedLevel, "account_switch_adopt");
    }
    case AccountSwitchOutcome::StartFresh:
      SocialLoginLog::Warning(
          "[ProgressSync] Switched to a different account with no save. Starting fresh.");
      co_return co_await RestoreFromCloudAsync(ProgressSnapshot::CreateFresh(), local.reachedLevel,
                                               "account_switch_fresh");
    case AccountSwitchOutcome::CarryLocal:
      SocialLoginLog::Warning(
          "[ProgressSync] Switched to a different account with no save. Carrying this device's "
          "progress into it.");
      // From here the device's progress belongs to the new account. If the run ends during the
      // upload, the retry is a same-account sync and does not treat this progress as the previous
      // account's.
      SetPendingSyncState(1);
      co_await UploadLocalCoreAsync("account-switch");
      co_return true;
  }
  co_return false;
}

Task<bool> ProgressSyncService::RestoreFromCloudAsync(ProgressSnapshot cloud, int reachedBefore,
                                                      std::string source) {
  // Must be reset on both ways out of ApplyToLocal; left set, it would make MarkDirty ignore every
  // later change.
  _suppressDirty = true;
  bool applied = false;
  try {
    applied = cloud.ApplyToLocal();
  } catch (...) {
    _suppressDirty = false;
    throw;
  }
  _suppressDirty = false;
  // A document the device refused leaves its progress as it was, and the sync owed.
  if (!applied) co_return false;
  // The device now holds the cloud's progress, so an upload owed from before has nothing left to
  // send.
  _dirty = false;
  SetUploadPending(false);
  NoteCloudSeen(cloud.savedAtUtc);
  // Read before the reload, which closes the popup; OnSceneLoadedReopenPanel uses it afterwards.
  // If the bridge call fails, the popup counts as closed.
  SocialLoginService::ReopenPanelAfterRestore() =
      BridgeGuard::Get<bool>("IsLoginPanelOpen", SocialLoginGameBridge::IsLoginPanelOpen, false);
  co_await BridgeGuard::RunAsync("PrepareRestoreReloadAsync",
                                 SocialLoginGameBridge::PrepareRestoreReloadAsync);
  SendSyncEvent(RestoredEventName, {{"reached_before", reachedBefore},
                                    {"reached_after", cloud.reachedLevel},
                                    {"source", source}});
  SocialLoginLog::Log(fmt::format(
      "[ProgressSync] Cloud progress restored: {}. Reloading MainScene.", cloud.Summary()));
  SocialLoginGameBridge::ReloadMainScene();
  co_return true;
}

// There is one slot, so a later refused save replaces an earlier one. The flush comes before the
// upload that follows, since that upload overwrites the save in the cloud.
void ProgressSyncService::SetAsideRefusedCloud(const CloudLoad& load) {
  Settings::SetString(RefusedCloudPrefsKey, load.text);
  Settings::Flush();
  SocialLoginLog::Warning(fmt::format(
      "[ProgressSync] This device cannot use the cloud save ({}); kept it aside as {} and "
      "uploading this device's progress in its place.",
      load.snapshot ? load.snapshot->Summary() : "none", RefusedCloudPrefsKey));
  BridgeGuard::Run("TellCloudSaveUnusable", SocialLoginGameBridge::TellCloudSaveUnusable);
}

void ProgressSyncService::TryRetryPendingSync() {
  if (_pendingRetryAttempted || _uploading || SocialLoginService::IsBusy()) return;
  // With no linked account there is nothing to sync with, and a state left set would go on
  // blocking uploads.
  if (!IsLinked()) return SetPendingSyncState(0);
  // Both come a little after the start; until then the next frame asks again.
  if (!TarvoApi::AuthenticationService().IsAuthenticated()) return;
  if (!SocialLoginGameBridge::IsProgressStoreReady()) return;
  const int state = PendingSyncState();
  // Set only once every condition is met, so waiting does not use up the retry. Update calls this
  // each frame while a sync is owed, and without the flag a failing sync would restart without
  // pause.
  _pendingRetryAttempted = true;
  SocialLoginLog::Log(
      fmt::format("[ProgressSync] Previous sign-in sync incomplete; retrying (sameUser={}).",
                  TrueFalse(state != 2)));
  // Not awaited, as Update cannot wait; SyncAfterSignInAsync catches and logs the sync's errors
  // itself. State 1 retries as the same account, state 2 as a switch.
  SyncAfterSignInAsync(true, state != 2);
}

}  // namespace pondero
