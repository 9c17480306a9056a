// A device writes its progress only on top of the cloud save it last saw. A save of another time
// was made by another device of the account since: it is merged as at a same-account sign-in, so
// that the newer save wins at the same level, rather than the device that uploads last.
#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/social/signin/social_login_log.h"
#include "game/social/sync/progress_sync_service.h"

namespace pondero {

void ProgressSyncService::NoteCloudSeen(const std::optional<std::string>& savedAtUtc) {
  savedAtUtc ? Settings::SetString(CloudSeenPrefsKey, *savedAtUtc)
             : Settings::Delete(CloudSeenPrefsKey);
  // A kill now must not leave the device taking its own save for another device's.
  Settings::Flush();
}

bool ProgressSyncService::IsCloudSeen(const ProgressSnapshot& cloud) {
  return cloud.savedAtUtc && Settings::Has(CloudSeenPrefsKey) &&
         *cloud.savedAtUtc == Settings::GetString(CloudSeenPrefsKey);
}

Task<ProgressSyncService::CloudTurn> ProgressSyncService::CompareWithCloudAsync(
    std::string reason) {
  _checkingCloud = true;
  const ScopeExit done([this] { _checkingCloud = false; });
  CloudLoad load = co_await LoadCloudSnapshotAsync();
  if (FutureSchemaLocked()) {
    _dirty = true;
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Cloud is on a newer schema; skipping upload ({}).", reason));
    co_return CloudTurn::Wait;
  }
  if (!load.snapshot || IsCloudSeen(*load.snapshot)) co_return CloudTurn::Seen;
  const ProgressSnapshot local = ProgressSnapshot::CaptureLocal();
  SocialLoginLog::Log(fmt::format(
      "[ProgressSync] Another device saved since this one last saw the cloud ({}). local=({}) "
      "cloud=({})",
      reason, local.Summary(), load.snapshot->Summary()));
  const bool cloudHasData = !load.snapshot->LooksLikeFreshInstall();
  if (!SameUserCloudWins(cloudHasData, &*load.snapshot, local, true))
    co_return CloudTurn::DeviceAhead;
  if (co_await RestoreFromCloudAsync(*load.snapshot, local.reachedLevel,
                                     SameUserRestoreSource(*load.snapshot, local)))
    co_return CloudTurn::Taken;
  if (!ProgressStores::Current().IsReady()) {
    _dirty = true;
    _uploadDueAt = Time::Unscaled() + UploadDebounceSeconds;
    co_return CloudTurn::Wait;
  }
  // Refused for what it holds, it would be refused at every try.
  SetAsideRefusedCloud(load);
  co_return CloudTurn::DeviceAhead;
}

Task<> ProgressSyncService::CatchUpWithCloudAsync() {
  _cloudCheckDue = false;
  _uploading = true;  // no upload, and no sign-in, while the cloud is read
  try {
    const CloudTurn turn = co_await CompareWithCloudAsync("catching up");
    if (turn == CloudTurn::DeviceAhead) {
      _dirty = true;
      _uploadDueAt = 0;
    }
  } catch (const std::exception& error) {
    _cloudCheckDue = true;
    _cloudCheckAt = Time::Unscaled() + UploadDebounceSeconds;
    SocialLoginLog::Warning(
        fmt::format("[ProgressSync] Could not read the cloud to catch up: {}", error.what()));
  }
  _uploading = false;
}

}  // namespace pondero
