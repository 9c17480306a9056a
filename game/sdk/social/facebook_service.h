#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

class ConsentSnapshot;

// Starts the social network's SDK once consent allows analytics, and keeps it told of the player's
// privacy answers.
class FacebookService {
 public:
  static constexpr int InitTimeoutMs = 30'000;

  // After every start that the SDK answered, well or not.
  static inline Event<> FacebookInitialized;
  static inline Event<bool> AudienceNetworkLimitedDataUseRequested;

  // Without consent it answers true, and starts the SDK if consent is given later.
  static Task<bool> InitializeWhenAllowedAsync();
  // Callers share a start that is under way; one that failed is tried again.
  static Task<bool> InitializeAsync();

  static void ApplyDoNotSell(bool doNotSell);
  static void SetDataCollectionEnabled(bool enabled);
  static void RequestAudienceNetworkLimitedDataUse(bool doNotSell);

 private:
  static Task<bool> InitializeCoreAsync();
  static void InitCallback();
  static void OnStarted();
  static void ApplyPlayerAnswers();
  static Task<> ApplyConsent(ConsentSnapshot consent);
};

}  // namespace pondero
