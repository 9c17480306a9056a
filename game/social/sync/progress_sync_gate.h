#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/social/cloud/progress_store.h"

namespace pondero {

enum class ProgressSyncGateResult : int32_t {
  Undefined = 0,
  Open = 1,
  DisabledByRemoteConfig = 2,
  ConfigCheckFailed = 3,
  StoreNotReady = 4,
  StoreCheckFailed = 5,
  Blocked = 6,
  BlockerCheckFailed = 7,
};

// Whether a sync may touch the device's progress now, and if not, why.
struct ProgressSyncGate {
  ProgressSyncGateResult Result = ProgressSyncGateResult::Undefined;
  bool IsError = false;
  std::string Detail;

  bool IsOpen() const { return Result == ProgressSyncGateResult::Open; }
  static ProgressSyncGate OpenGate() { return {ProgressSyncGateResult::Open, false, {}}; }

  // The first two are required; without a blocker check nothing blocks.
  static ProgressSyncGate Evaluate(const std::function<bool()>& isEnabled,
                                   const std::function<bool()>& isStoreReady,
                                   const std::function<std::optional<UploadBlocker>()>& getBlocker);
  // The error's message without the full stop and blanks at its end.
  static std::string Reason(const std::exception& error);
};

}  // namespace pondero
