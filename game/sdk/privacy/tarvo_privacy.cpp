/*
 * Carries out the deletion of a player's data and looks up their user id. The backend request
 * comes first, and only when it succeeds do the pending mark, the game's own hook, the third-party
 * erasure and the local wipe follow, in that order. Exceptions from the game's hook and from the
 * third-party steps are logged and do not stop the later steps. The running task is held globally,
 * so overlapping calls share one deletion.
 */
#include "game/sdk/privacy/tarvo_privacy.h"

#include "engine/async/wait.h"
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "engine/scene/application.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/services/game/deletion.h"
#include "game/backend/session/tarvo_api.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/sdk/privacy/local_data_wiper.h"
#include "game/sdk/privacy/privacy_log.h"
#include "platform/attribution_sdk.h"
#include "platform/consent_sdk.h"
#include "platform/device.h"

namespace pondero {
namespace {

// The first call relies on a default task counting as done, since that is what lets
// DeleteMyDataAsync begin a run.
struct Deletion {
  Task<bool> running;
};

// Waits for the game's hook, but no longer than the timeout. A timeout and an exception are both
// only logged, so the deletion goes on to the third-party data and the local files either way.
Task<> DeleteGameData(AsyncFn<> hook) {
  try {
    const Task<> deletion = hook();
    // The result is taken inside the try block, so that a failure it raises is logged below.
    if (co_await EndsWithin(deletion, TarvoPrivacy::GameHookTimeout)) co_return deletion.Result();
    LogPrivacy(fmt::format("game data delete timed out after {}s, continuing",
                           TarvoPrivacy::GameHookTimeout));
  } catch (const std::exception& error) {
    LogPrivacy(fmt::format("game data delete failed: {}", error.what()));
  }
}

// Keeps a failing action from stopping the steps after it. An empty name adds no stray space: with
// the error "x" the line ends in "failed: x", and with the name "A" in "failed: A x".
void Step(std::string_view name, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    LogPrivacy(fmt::format("third party erase step failed: {}{}{}", name, name.empty() ? "" : " ",
                           error.what()));
  }
}

void Skip(std::string_view name, std::string_view reason) {
  LogPrivacy(fmt::format("third party erase step skipped: {} ({})", name, reason));
}

}  // namespace

TarvoPrivacy::Hooks& TarvoPrivacy::GetHooks() { return Global<Hooks>(); }

std::optional<std::string> TarvoPrivacy::UserId() {
  // The override wins even when a session exists.
  if (GetHooks().UserIdOverride) return GetHooks().UserIdOverride;
  try {
    if (const auto auth = ApiUtil::Authentication()) return auth->User().id.ToString();
  } catch (const std::exception& error) {
    LogPrivacy(fmt::format("no user id: {}", error.what()));
  }
  return std::nullopt;
}

void TarvoPrivacy::CopyUserIdToClipboard() {
  if (const auto id = UserId()) Seam<platform::IDevice>().SetClipboardText(*id);
}

Task<bool> TarvoPrivacy::DeleteMyDataAsync() {
  Task<bool>& running = Global<Deletion>().running;
  // A call during a run gets the same task. Once that task is done, whether it answered true or
  // false, the next call sends a new request.
  if (running.IsDone()) running = RunDeletionAsync();
  return running;
}

void TarvoPrivacy::RestartApp() { Application::RequestRelaunch(); }

Task<bool> TarvoPrivacy::RunDeletionAsync() {
  // A copy, so that hooks changed while this coroutine is suspended do not mix with the ones it
  // began with.
  const Hooks hooks = GetHooks();
  try {
    const Guid requestId = co_await hooks.CreateDeletionRequest();
    LogPrivacy("deletion request created id=" + requestId.ToString());
  } catch (const backend::ApiException& error) {
    LogPrivacy(
        fmt::format("deletion request failed: httpCode={} {}", error.errorCode, error.what()));
    // Leaves before the mark is set, so a refused request causes no wipe at the next launch.
    co_return false;
  } catch (const std::exception& error) {
    LogPrivacy(fmt::format("deletion request failed: {}", error.what()));
    co_return false;
  }
  // Set before the first erasing step. If the app is closed while the game's hook is still
  // awaited, the next launch finds the mark and wipes.
  LocalDataWiper::MarkPending();
  co_await DeleteGameData(hooks.DeleteGameDataAsync);
  Step("", hooks.EraseThirdPartyData);
  LocalDataWiper::Wipe(hooks.DataRoot.value_or(DataRoot()));
  // The running game may yet write what it remembers, so the next launch wipes again.
  LocalDataWiper::MarkPending();
  co_return true;
}

// Throws when there is no session or no answer. RunDeletionAsync catches both in its general
// handler and answers false.
Task<Guid> TarvoPrivacy::CreateDeletionRequestOnBackend() {
  if (!TarvoApi::AuthenticationService().IsAuthenticated()) {
    throw InvalidOperationError("not authenticated");
  }
  const auto response = co_await ApiUtil::DeletionRequestApi().CreateDeletionRequestAsync();
  if (!response) throw InvalidOperationError("the answer was empty");
  co_return response->id;
}

void TarvoPrivacy::EraseThirdPartyDataOnDevice() {
  constexpr auto kForget = "Adjust.GdprForgetMe";
  constexpr auto kResetAnalytics = "FirebaseAnalytics.ResetAnalyticsData";
  // Being forgotten is for good, which would end a test device's career.
  if (Seam<platform::IDevice>().IsDevelopmentBuild()) {
    Skip(kForget, "development build");
    Skip(kResetAnalytics, "development build");
  } else {
    // Each SDK call has its own Step, so one that throws does not keep the next from running.
    Step(kForget, [] { Seam<platform::IAttributionSdk>().ForgetDevice(); });
    if (TarvoFirebaseService::IsInitialized()) {
      Step(kResetAnalytics, [] { Seam<platform::IAnalytics>().ResetAnalyticsData(); });
    } else {
      Skip(kResetAnalytics, "Firebase not initialized");
    }
  }
  // Outside the branch above, so consent is reset on development builds too.
  Step("ConsentInformation.Reset", [] { Seam<platform::IConsentSdk>().Reset(); });
}

}  // namespace pondero
