/*
 * Keeps one shared record of how far remote configuration has come and lets the game wait on it.
 * The suite's start event makes values readable, and its fetch-completed event drives the rest.
 * The first result, good or bad, releases the waiters, and a bad one also starts the retry loop.
 * BindToTarvoFirebase has to run before the suite raises these events, because its two handlers
 * are what move the state on.
 */
#include "game/config/remote/firebase_remote_config_manager.h"

#include "engine/async/task_source.h"
#include "engine/base/seam.h"
#include "game/config/remote/remote_config_refetcher.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/libs/tasks/task_wait.h"
#include "platform/crash_reports.h"
#include "platform/device.h"

namespace pondero {
namespace {

using Manager = FirebaseRemoteConfigManager;

constexpr TimeSpan kInitWait = TimeSpan::FromSeconds(10);

struct State {
  bool isSafeToRead = false;
  LatchedEvent<> onInitialized;
  LatchedEvent<> onFirebaseInitialized;
  TaskSource<> firstFetch;
};

State& Self() { return Global<State>(); }

// Only the first result can start this, so there is never a second loop to cancel.
Task<> RefetchUntilInitializedAsync() {
  try {
    // Lives in this coroutine's frame, so it outlasts the RunAsync task awaited below.
    const RemoteConfigRefetcher refetcher(
        Manager::IsInitialized, [] { return Seam<platform::IDevice>().IsNetworkReachable(); },
        Manager::FetchDataAsync, TaskWait::DelayAsync);
    co_await refetcher.RunAsync({});
  } catch (const std::exception& error) {
    Log::Error("FirebaseRemoteConfigManager --> RefetchUntilInitializedAsync() --> {}",
               error.what());
  }
}

void OnFirebaseStarted() {
  Seam<platform::ICrashReports>().SetUncaughtErrorsFatal(false);
  // From here on ParameterInfo::Value() asks the suite instead of returning the default.
  Self().isSafeToRead = true;
}

void OnFetchCompleted(bool isSuccess) {
  // Comes before the first-result event, so subscribers to that one already see IsInitialized() as
  // true after a good fetch. It also stands above the early return, so a retry that succeeds later
  // still gets through.
  if (isSuccess && !Manager::IsInitialized()) Self().onInitialized();
  if (Manager::IsFirebaseInitialized()) return;
  Self().onFirebaseInitialized();
  Self().firstFetch.TrySetResult();
  // Nobody awaits this task, which is why it catches and logs its own errors.
  if (!isSuccess) RefetchUntilInitializedAsync();
}

Task<> LogFailureAsync(Task<> fetch) {
  try {
    co_await fetch;
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

}  // namespace

void FirebaseRemoteConfigManager::BindToTarvoFirebase() {
  TarvoFirebaseService::OnInitialized().Subscribe(&OnFirebaseStarted);
  TarvoFirebaseService::OnRemoteConfigFetchCompleted().Subscribe(&OnFetchCompleted);
}

bool FirebaseRemoteConfigManager::IsSafeToRead() { return Self().isSafeToRead; }
bool FirebaseRemoteConfigManager::IsFirebaseInitialized() {
  return OnFirebaseInitialized().HasHappened();
}
bool FirebaseRemoteConfigManager::IsInitialized() { return OnInitialized().HasHappened(); }

LatchedEvent<>& FirebaseRemoteConfigManager::OnFirebaseInitialized() {
  return Self().onFirebaseInitialized;
}
LatchedEvent<>& FirebaseRemoteConfigManager::OnInitialized() { return Self().onInitialized; }

Task<> FirebaseRemoteConfigManager::WaitForFirstFetchAsync() {
  co_await TaskWait::AtMostAsync(Self().firstFetch.GetTask(),
                                 TimeSpan::FromMilliseconds(FIRST_FETCH_WAIT_MS));
}

Task<> FirebaseRemoteConfigManager::FetchDataAsync() {
  // Before the suite has started this ends at once without a fetch. The retry loop then finds
  // IsInitialized() still false and goes on to its next gap.
  if (TarvoFirebaseService::IsInitialized())
    co_await TarvoFirebaseService::FetchRemoteConfigAsync();
}

Task<> FirebaseRemoteConfigManager::InitAsync() {
  // The failure is logged inside the timed wait, so a failed fetch ends the wait early and does
  // not reach the caller.
  if (!IsInitialized())
    co_await TaskWait::AtMostAsync(LogFailureAsync(FetchDataAsync()), kInitWait);
}

}  // namespace pondero
