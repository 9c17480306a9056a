/*
 * Describes a start-up step as a plain value that can be copied and moved. The list's author
 * chains the With methods; the runner then reads the fields to decide whether, when and for how
 * long the step runs.
 */
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

// One step of the SDK start-up. A hard dependency must have completed; a soft one only finished.
struct SDKInitConfig {
  using Ids = std::vector<std::string>;
  using FailureCallback = std::function<void(const std::exception_ptr&)>;

  SDKInitConfig(std::string sdkId, AsyncFn<bool()> initializationFunction, int priority = 0);

  // Ids must match the SdkId of steps in the same run. An unknown id is never satisfied, and the
  // step ends as Failed.
  SDKInitConfig& WithHardDependencies(Ids ids);
  SDKInitConfig& WithSoftDependencies(Ids ids);
  SDKInitConfig& WithDelays(int beforeMs, int afterMs = 0);
  SDKInitConfig& WithTimeout(int ms);
  SDKInitConfig& WithCallbacks(std::function<void()> onCompleted, FailureCallback onFailed);
  SDKInitConfig& WithCondition(bool shouldInitialize);

  Task<bool> InitializeAsync() const;
  void OnInitializationCompleted() const;
  void OnInitializationFailed(const std::exception_ptr& error) const;

  std::string SdkId;
  AsyncFn<bool()> InitializationFunction;
  // Orders only steps that are ready together; dependencies come first.
  int Priority;
  Ids HardDependencies;
  Ids SoftDependencies;
  // Both delays count in the recorded duration but not towards the time-out.
  int DelayBeforeInitMs = 0;
  int DelayAfterInitMs = 0;
  int TimeoutMs = 0;  // Zero is no time-out.
  // When false, the step is recorded as Skipped, which satisfies a soft dependency but not a hard
  // one.
  bool ShouldInitialize = true;
  std::function<void()> OnInitializationCompletedCallback;
  FailureCallback OnInitializationFailedCallback;
};

using ISDKInitConfig = SDKInitConfig;

}  // namespace pondero
