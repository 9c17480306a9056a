/*
 * Runs the checks in a fixed order, remote switch, store, then blocker, and returns at the first
 * that closes the gate. A check that throws a std::exception closes it too, with a result of its
 * own and IsError set; a missing required check throws to the caller instead.
 */
#include "game/social/sync/progress_sync_gate.h"

#include "engine/base/error.h"

namespace pondero {

using R = ProgressSyncGateResult;

std::string ProgressSyncGate::Reason(const std::exception& error) {
  // Blanks go before full stops, so "No space. \n" becomes "No space". The cast matters because
  // std::isspace is undefined for a negative char.
  std::string reason = error.what();
  while (!reason.empty() && (std::isspace(static_cast<unsigned char>(reason.back())) != 0))
    reason.pop_back();
  while (!reason.empty() && reason.back() == '.') reason.pop_back();
  return reason;
}

ProgressSyncGate ProgressSyncGate::Evaluate(
    const std::function<bool()>& isEnabled, const std::function<bool()>& isStoreReady,
    const std::function<std::optional<UploadBlocker>()>& getBlocker) {
  if (!isEnabled) throw engine::ArgumentError("isEnabled");
  if (!isStoreReady) throw engine::ArgumentError("isStoreReady");
  try {
    if (!isEnabled())
      return {R::DisabledByRemoteConfig, false, "Social login is disabled by Remote Config"};
  } catch (const std::exception& error) {
    return {R::ConfigCheckFailed, true, "Remote Config check failed: " + Reason(error)};
  }
  try {
    if (!isStoreReady()) return {R::StoreNotReady, true, "Progress store not ready"};
  } catch (const std::exception& error) {
    return {R::StoreCheckFailed, true, "Progress store check failed: " + Reason(error)};
  }
  if (!getBlocker) return OpenGate();
  try {
    if (const std::optional<UploadBlocker> blocker = getBlocker())
      return {R::Blocked, blocker->IsError, blocker->Reason};
  } catch (const std::exception& error) {
    return {R::BlockerCheckFailed, true, "Upload blocker check failed: " + Reason(error)};
  }
  return OpenGate();
}

}  // namespace pondero
