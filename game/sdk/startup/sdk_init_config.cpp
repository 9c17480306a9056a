/*
 * Builds the description of one start-up step and runs its parts on request. The constructor
 * insists on an id and a function; the With methods fill in the rest and return the same object,
 * so calls can be chained. Callbacks are optional and are skipped when empty.
 */
#include "game/sdk/startup/sdk_init_config.h"

#include "engine/base/error.h"

namespace pondero {

// The checks look at the members, because the parameters have already been moved from.
SDKInitConfig::SDKInitConfig(std::string sdkId, AsyncFn<bool()> initializationFunction,
                             int priority)
    : SdkId(std::move(sdkId)),
      InitializationFunction(std::move(initializationFunction)),
      Priority(priority) {
  if (SdkId.empty()) throw ArgumentError("sdkId is missing.");
  if (!InitializationFunction) throw ArgumentError("initializationFunction is missing.");
}

// Replaces the list instead of adding to it, so a second call drops the ids of the first.
SDKInitConfig& SDKInitConfig::WithHardDependencies(Ids ids) {
  HardDependencies = std::move(ids);
  return *this;
}

SDKInitConfig& SDKInitConfig::WithSoftDependencies(Ids ids) {
  SoftDependencies = std::move(ids);
  return *this;
}

// Sets both delays: WithDelays(1500) also puts the delay afterwards back to 0.
SDKInitConfig& SDKInitConfig::WithDelays(int beforeMs, int afterMs) {
  DelayBeforeInitMs = beforeMs;
  DelayAfterInitMs = afterMs;
  return *this;
}

SDKInitConfig& SDKInitConfig::WithTimeout(int ms) {
  TimeoutMs = ms;
  return *this;
}

SDKInitConfig& SDKInitConfig::WithCallbacks(std::function<void()> onCompleted,
                                            FailureCallback onFailed) {
  OnInitializationCompletedCallback = std::move(onCompleted);
  OnInitializationFailedCallback = std::move(onFailed);
  return *this;
}

SDKInitConfig& SDKInitConfig::WithCondition(bool shouldInitialize) {
  ShouldInitialize = shouldInitialize;
  return *this;
}

// The function is a public field and can be emptied after the constructor's check, hence the
// second test. This is no coroutine, so the error is thrown at the call itself, not through the
// task.
Task<bool> SDKInitConfig::InitializeAsync() const {
  if (InitializationFunction) return InitializationFunction();
  throw InvalidOperationError("InitializationFunction is not set for SDK '" + SdkId + "'");
}

void SDKInitConfig::OnInitializationCompleted() const {
  if (OnInitializationCompletedCallback) OnInitializationCompletedCallback();
}

// An empty callback must be skipped, as calling an empty std::function throws.
void SDKInitConfig::OnInitializationFailed(const std::exception_ptr& error) const {
  if (OnInitializationFailedCallback) OnInitializationFailedCallback(error);
}

}  // namespace pondero
