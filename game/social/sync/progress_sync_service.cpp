/*
 * Uploads a linked player's progress after it changes and keeps track of what is still owed. A
 * change marks the service dirty and sets a due time; Update then starts the upload, which runs
 * from UploadLocalAsync through the gate and the cloud comparison to UploadSnapshotAsync. An owed
 * sign-in sync goes first: until it is settled, Update does nothing but try it again. What is owed
 * is also kept in settings, so that the next run can pick it up.
 */
#include "game/social/sync/progress_sync_service.h"

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/scene_events.h"
#include "engine/storage/settings.h"
#include "game/backend/api_util.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/services/game/wallet.h"
#include "game/backend/session/tarvo_api.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/social/signin/bridge_guard.h"
#include "game/social/signin/social_login_configs.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/fresh_token.h"

namespace pondero {
namespace {

// Update asks for the pending state every frame, so it is held in memory rather than read from
// settings each time.
struct Cache {
  int pendingSyncState = ProgressSyncService::Uncached;
};

// An ApiException also gets its code between the type name and the message, as in " status=503".
std::string FailureText(const std::exception& error) {
  std::string status;
  if (const auto* api = dynamic_cast<const backend::ApiException*>(&error))
    status = fmt::format(" status={}", api->errorCode);
  return ErrorTypeName(error) + status + ": " + error.what();
}

}  // namespace

REGISTER_COMPONENT(ProgressSyncService);

void ProgressSyncService::Init() {
  // Forgets what an earlier run left in memory, so the next PendingSyncState reads settings
  // afresh.
  Global<Cache>().pendingSyncState = Uncached;
  Persistent<ProgressSyncService>("ProgressSyncService");
}

Ref<ProgressSyncService> ProgressSyncService::Instance() {
  return ExistingPersistent<ProgressSyncService>();
}

void ProgressSyncService::OnCreate() {
  BridgeGuard::Run("Attach", [] { SocialLoginGameBridge::Attach(); });
  On(SocialLoginGameBridge::ProgressChanged(), [this] { MarkDirty(); });
  On(SceneLoaded(), [] { OnSceneLoadedReopenPanel(); });
  // _uploadDueAt is still 0 here, so this upload skips the debounce and goes as soon as Update
  // finds the account and the store ready.
  if (IsLinked() && Settings::GetInt(PendingUploadPrefsKey) == 1) _dirty = true;
  _cloudCheckDue = IsLinked();
}

void ProgressSyncService::OnDestroy() {
  SocialLoginGameBridge::ProgressChanged().Unsubscribe(*this);
}

void ProgressSyncService::MarkDirty() {
  // _suppressDirty is set while a restore writes the cloud's progress to the device; without it
  // those writes would pass for the player's own changes and be uploaded again.
  if (_suppressDirty || !IsLinked()) return;
  _dirty = true;
  ++_changeCount;
  // Each change moves the due time on: changes at 10 s and 13 s give one upload, at 18 s.
  _uploadDueAt = Time::Unscaled() + UploadDebounceSeconds;
  SetUploadPending(true);
}

void ProgressSyncService::SetUploadPending(bool pending) {
  Settings::SetInt(PendingUploadPrefsKey, pending ? 1 : 0);
}

void ProgressSyncService::Update() {
  if (_syncInProgress) return;
  if (SyncPending()) return TryRetryPendingSync();
  if (_uploading) return;
  // The cloud check comes before the upload of local changes, so another device's save is looked
  // at first.
  if (_cloudCheckDue && Time::Unscaled() >= _cloudCheckAt && CanUpload() &&
      SocialLoginGameBridge::IsProgressStoreReady()) {
    CatchUpWithCloudAsync();
    return;
  }
  if (!_dirty) return;
  // An upload owed from the last run waits for the game scene rather than being dropped.
  if (Time::Unscaled() >= _uploadDueAt && CanUpload() &&
      SocialLoginGameBridge::IsProgressStoreReady())
    UploadLocalAsync("debounced change");
}

void ProgressSyncService::OnPause(bool paused) {
  // Back from elsewhere, another device may have played meanwhile.
  if (!paused) _cloudCheckDue = IsLinked();
  // Does not wait for _uploadDueAt, since Update may not run again once the app is in the
  // background.
  if (paused && _dirty && !_uploading && !_syncInProgress && CanUpload())
    UploadLocalAsync("app pause");
}

bool ProgressSyncService::HoldsProgress() {
  const Ref<ProgressSyncService> instance = Instance();
  if (instance && (instance->_syncInProgress || instance->_checkingCloud)) return true;
  // A running sync was ruled out just above, hence the false. With no instance yet, the stored
  // pending state alone still counts.
  return HoldsProgressFor(false, SyncPending, IsFeatureEnabled, IsLinked);
}

bool ProgressSyncService::HoldsProgressFor(bool syncRunning,
                                           const std::function<bool()>& syncPending,
                                           const std::function<bool()>& isFeatureEnabled,
                                           const std::function<bool()>& isLinked) {
  if (syncRunning) return true;
  try {
    // The pending state is asked first, so with no sync owed an unreadable remote switch cannot
    // throw here and hold progress back.
    return syncPending() && isLinked() && isFeatureEnabled();
  } catch (const std::exception&) {
    return true;  // when in doubt, wait
  }
}

Task<> ProgressSyncService::WaitForUploadIdleAsync() {
  const double start = Time::Unscaled();
  // Looks once a frame. The wait also ends at the timeout with the upload still running, so a
  // caller that depends on it must look at IsUploading again.
  while (_uploading && Time::Unscaled() - start <= InFlightUploadWaitTimeoutSeconds)
    co_await NextFrame();
}

int ProgressSyncService::PendingSyncState() {
  int& cached = Global<Cache>().pendingSyncState;
  if (cached == Uncached) cached = Settings::GetInt(SyncPendingPrefsKey);
  return cached;
}

void ProgressSyncService::SetPendingSyncState(int state) {
  Global<Cache>().pendingSyncState = state;
  Settings::SetInt(SyncPendingPrefsKey, state);
  Settings::Flush();
}

bool ProgressSyncService::FutureSchemaLocked() {
  return Settings::GetInt(FutureSchemaLockPrefsKey) == 1;
}

void ProgressSyncService::SetFutureSchemaLock(bool locked) {
  // Cloud reads call this again and again with the same value; returning here keeps it to one
  // write and one event for each real change.
  if (FutureSchemaLocked() == locked) return;
  Settings::SetInt(FutureSchemaLockPrefsKey, locked ? 1 : 0);
  Settings::Flush();
  SendSyncEvent(SchemaLockEventName, {{"state", locked ? "set" : "cleared"}});
}

bool ProgressSyncService::IsLinked() { return SocialLoginService::IsLinked(); }

// Unlike the other readers, the sync must not take "not yet known" for "off": a switch that cannot
// be read throws, so the gate stays shut with an error and the progress is held until it can.
bool ProgressSyncService::IsFeatureEnabled() {
  if (!FirebaseRemoteConfigManager::IsSafeToRead())
    throw engine::InvalidOperationError("remote values cannot be read yet");
  return SocialLoginConfigs::Config().Enabled;
}

bool ProgressSyncService::CanUpload() {
  return !SyncPending() && !SocialLoginService::IsBusy() && IsLinked() &&
         TarvoApi::AuthenticationService().IsAuthenticated();
}

// Gives the first reason that holds. During a sign-in sync both running and pending are true, and
// "Sign-in sync running" is the one reported.
std::optional<std::string> ProgressSyncService::ExternalUploadBlocker(bool syncRunning,
                                                                      bool syncPending,
                                                                      bool signInBusy) {
  if (syncRunning) return "Sign-in sync running";
  if (syncPending) return "Sign-in sync pending";
  if (signInBusy) return "Sign-in in progress";
  return std::nullopt;
}

// The way in for uploads outside the sign-in sync. The sync calls UploadLocalCoreAsync directly,
// because its own _syncInProgress would block it here.
Task<> ProgressSyncService::UploadLocalAsync(std::string reason) {
  if (const auto blocker =
          ExternalUploadBlocker(_syncInProgress, SyncPending(), SocialLoginService::IsBusy())) {
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] {}; skipping upload ({}).", *blocker, reason));
    co_return;
  }
  co_await UploadLocalCoreAsync(std::move(reason), true);
}

Task<> ProgressSyncService::UploadLocalCoreAsync(std::string reason, bool checkCloud) {
  if (_uploading) co_return;
  if (FutureSchemaLocked()) {
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Future-schema lock active; skipping upload ({}).", reason));
    co_return;
  }
  const ProgressSyncGate gate =
      ProgressSyncGate::Evaluate(IsFeatureEnabled, SocialLoginGameBridge::IsProgressStoreReady,
                                 ProgressSnapshot::GetLocalUploadBlocker);
  // Cleared before the gate's answer is used, so a closed gate is not tried and logged again every
  // frame. The flag in settings is left alone, so a later start can still find the upload owed.
  _dirty = false;
  if (!gate.IsOpen()) co_return LogClosedGate(gate, "skipping upload (" + reason + ")");
  // Nothing is awaited between the test of _uploading and this line, so two uploads cannot both
  // get past it. Each way out below must reset it, or uploads stop and a sign-in sync waits until
  // its timeout.
  _uploading = true;
  try {
    // A change made from here on, while the cloud is read too, stays owed.
    const int changeAtCapture = _changeCount;
    if (checkCloud && !UploadGoesOn(co_await CompareWithCloudAsync(reason))) {
      _uploading = false;
      co_return;
    }
    // Captured after the cloud comparison, so changes made during that read are included. They
    // still count as owed and go up once more, which costs a request but loses nothing.
    co_await UploadSnapshotAsync(ProgressSnapshot::CaptureLocal(), reason, changeAtCapture);
  } catch (const std::exception& error) {
    // The error ends here: callers see a finished task, and Update tries again after the debounce.
    _dirty = true;
    _uploadDueAt = Time::Unscaled() + UploadDebounceSeconds;
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Upload failed ({}): {}", reason, FailureText(error)));
    SendSyncEvent(UploadFailedEventName, {{"reason", reason}, {"error", ErrorTypeName(error)}});
  }
  _uploading = false;
}

Task<> ProgressSyncService::UploadSnapshotAsync(ProgressSnapshot snapshot, std::string reason,
                                                int changeAtCapture) {
  // Stamped before ToJson, so the time sent to the cloud is the same one noted as seen below.
  snapshot.MarkSavedNow();
  // If the renewal throws, nothing has been sent and UploadLocalCoreAsync schedules another try.
  co_await FreshAccessTokenAsync();
  const Json body = Json::Object({{ProgressSnapshot::WalletKey, snapshot.ToJson()}});
  co_await ApiUtil::WalletApi().UpdateDataAsync(body);
  // A change made while this was in flight is still owed.
  if (_changeCount == changeAtCapture) SetUploadPending(false);
  // Reached only after the update succeeded. It lets a later comparison recognise this save as the
  // device's own rather than another device's.
  NoteCloudSeen(snapshot.savedAtUtc);
  SocialLoginLog::Log(fmt::format("[ProgressSync] Uploaded ({}): {}", reason, snapshot.Summary()));
}

// Failures are swallowed because callers send events in the middle of their work: a throw from the
// catch block of UploadLocalCoreAsync would leave _uploading set.
void ProgressSyncService::SendSyncEvent(std::string_view eventName, EventParameters parameters) {
  try {
    SocialLoginGameBridge::SendEvent(eventName, std::move(parameters));
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Could not send {}: {}", eventName, error.what()));
  }
}

void ProgressSyncService::LogClosedGate(const ProgressSyncGate& gate,
                                        std::string_view consequence) {
  const std::string line = fmt::format("[ProgressSync] {}; {}.", gate.Detail, consequence);
  gate.IsError ? SocialLoginLog::Error(line) : SocialLoginLog::Warning(line);
}

}  // namespace pondero
