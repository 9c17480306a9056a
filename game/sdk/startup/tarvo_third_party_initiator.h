#pragma once

#include <optional>

#include "engine/base/event.h"
#include "game/sdk/startup/sdk_init_config.h"
#include "game/sdk/startup/sdk_init_result.h"

namespace pondero {

// Runs a list of start-up steps: each as soon as its dependencies allow, the higher priority first,
// all of them side by side. A step's failure becomes its record and never ends the run.
class TarvoThirdPartyInitiator {
 public:
  // For every step that has finished, in whatever way.
  static inline IsolatedEvent<SdkInitResult> OnSdkInitialized;
  static inline IsolatedEvent<InitializationResult> OnAllSdksInitialized;

  // One run at a time.
  static Task<InitializationResult> Init(std::vector<SDKInitConfig> configs);
  // Of the current run, or else the last.
  static std::optional<SdkInitResult> GetSdkResult(std::string_view sdkId);
};

}  // namespace pondero
