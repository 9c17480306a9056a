/*
 * Supplies the start-up's steps as functions that return a task of bool, along with their order
 * and limits. Attribution, Firebase and consent depend on nothing and start first. The backend
 * follows the attribution chain, while Facebook waits for consent and ads wait for both consent
 * and remote config. False or an exception fails a step: its soft followers still run, its hard
 * ones do not.
 */
#include "game/sdk/startup/sdk_steps.h"

#include "engine/async/task_source.h"
#include "game/backend/session/tarvo_api.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/attribution/adjust_info_fetcher.h"
#include "game/sdk/attribution/tarvo_user_segmentation_service.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"
#include "game/sdk/social/facebook_service.h"

namespace pondero {
namespace {

constexpr int kAdManagerDelayMs = 1500;

// The segmentation service gets its configuration before the adapter starts. The adapter's answer
// decides whether the step succeeds.
Task<bool> StartAttribution() {
  TarvoUserSegmentationService::Init(TarvoUserSegmentationConfig::CreateInstance());
  co_return AdjustAdapter::Init();
}

// Ends as soon as the suite is up: its first fetch has a step of its own.
Task<bool> StartAppServices() {
  const Owner listener;
  const TaskSource<> started;
  // The listener is attached before InitializeAsync is called, so an event raised during that call
  // is not missed.
  listener.On(TarvoFirebaseService::OnInitialized(), [started] { started.TrySetResult(); });
  // The event or the service's own task may come first. If the task ends with the service still
  // not up, the next line returns false and the step fails.
  co_await WhenAny(started.GetTask(), TarvoFirebaseService::InitializeAsync());
  co_return TarvoFirebaseService::IsInitialized();
}

// Only the SDK's first answer is timed. The player may read its form for as long as they like.
Task<bool> RunConsentFlow() {
  const Ref<TarvoGdprManager> manager = TarvoGdprManager::Instance();
  const TaskSource<> outcome;
  try {
    manager->Init([outcome] { outcome.TrySetResult(); });
    // The limit is 20,000 / 1000 = 20 seconds. With no outcome by then, an SDK that has answered
    // is waited for further down without a limit, while a silent one fails the step. This is why
    // the step list gives this step no time-out of its own.
    if (!co_await EndsWithin(outcome.GetTask(), kSdkStartTimeoutMs / 1000.0) &&
        !manager->HasSdkAnswered()) {
      throw TimeoutError("The consent SDK does not answer.");
    }
  } catch (const std::exception&) {
    // The fallback has its own try, so that an error in it is logged and the first one is still
    // what leaves the function.
    try {
      TarvoConsentState::PublishFromDevice();
      manager->ScheduleRetryIfNeeded();
    } catch (const std::exception& error) {
      Log::Error("Consent retry could not be scheduled after CMP init error: {}", error.what());
    }
    throw;
  }
  co_await outcome.GetTask();
  co_return true;
}

// Waits for the consent flow to finish in whatever way, but needs the first attribution step to
// have completed.
Task<bool> EndAttributionDelay() {
  AdjustAdapter::EndFirstSessionDelay(false);
  co_return true;
}

// Depends on attribution through two hard links: if AdjustPart1 fails, AdjustPart2 cannot start,
// and neither can this.
Task<bool> ConnectBackend() {
  TarvoApi::Init(std::make_shared<AdjustInfoFetcher>());
  co_return true;
}

// Running out of the 5 seconds is logged but still counts as success, so slow remote config holds
// the ads up for a limited time and shows no failed step.
Task<bool> WaitForRemoteConfig() {
  if (!co_await TarvoFirebaseService::WaitForFirstRemoteConfigAsync(RemoteConfigWaitTimeoutMs)) {
    SdkQaLog().LogRemoteConfigWaitTimeout(RemoteConfigWaitTimeoutMs);
  }
  co_return true;
}

// Missing permission to request ads is no failure: the start is put off until consent, and the
// step completes either way.
Task<bool> StartAds(std::optional<TarvoAdSettings> settings) {
  if (TarvoGdprManager::CanRequestAds()) {
    TarvoAdService::InitAdManager(settings);
  } else {
    TarvoAdService::DeferInitUntilConsent(settings);
  }
  co_return true;
}

}  // namespace

std::vector<SDKInitConfig> SdkSteps(std::optional<TarvoAdSettings> adSettings) {
  using enum SdkId;
  // Ids are taken from the enum's names here and in the dependency lists, so the two match.
  const auto step = [](SdkId id, int priority, AsyncFn<bool()> function) {
    return SDKInitConfig(EnumName(id), std::move(function), priority);
  };
  // Three steps are ready at the start, all with priority 100, and start in list order. The ad
  // step adds its delay once its dependencies are finished: with remote config done at second 4
  // and consent at second 6, StartAds is called at about 7.5. Its lambda copies the settings
  // because it runs after this function has returned.
  return {
      step(AdjustPart1, 100, &StartAttribution).WithTimeout(kSdkStartTimeoutMs),
      step(Firebase, 100, &StartAppServices).WithTimeout(kSdkStartTimeoutMs),
      step(CmpAtt, 100, &RunConsentFlow),
      step(AdjustPart2, 80, &EndAttributionDelay)
          .WithHardDependencies({EnumName(AdjustPart1)})
          .WithSoftDependencies({EnumName(CmpAtt)}),
      step(TarvoApi, 70, &ConnectBackend).WithHardDependencies({EnumName(AdjustPart2)}),
      step(Facebook, 60, &FacebookService::InitializeWhenAllowedAsync)
          .WithSoftDependencies({EnumName(CmpAtt)}),
      step(RemoteConfig, 90, &WaitForRemoteConfig).WithSoftDependencies({EnumName(Firebase)}),
      step(AdManager, 80, [adSettings] { return StartAds(adSettings); })
          .WithSoftDependencies({EnumName(RemoteConfig), EnumName(CmpAtt)})
          .WithDelays(kAdManagerDelayMs),
  };
}

}  // namespace pondero
