/*
 * Starts the Facebook SDK when consent allows it and passes on the player's consent and
 * do-not-sell answers. InitializeWhenAllowedAsync subscribes to later answers and then goes
 * through InitializeAsync, whose task is shared by callers. The SDK's callback leads through
 * InitCallback to OnStarted, which applies both answers before it activates the app. Limited data
 * use for the ad SDK travels separately, as an event that the component at the end carries out.
 */
#include "game/sdk/social/facebook_service.h"

#include "engine/async/task_source.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"
#include "platform/social_sdk.h"

namespace pondero {
namespace {

// Kept globally, so the subscriptions it owns and the shared start outlast any one call.
struct State : Owner {
  bool consentSubscribed = false;
  Task<bool> initTask;
};

platform::ISocialSdk& Sdk() { return Seam<platform::ISocialSdk>(); }

// True gives the option list {"LDU"}; false gives an empty list, which replaces the earlier one
// and so lifts the limit.
platform::DataProcessingOptions LimitedDataUse(bool enabled) {
  if (enabled) return {.options = {"LDU"}};
  return {};
}

// A privacy switch is logged either way, and its failure goes no further.
void Switch(std::string_view name, bool enabled, const std::function<void()>& apply) {
  try {
    apply();
    TarvoLogger::Log(fmt::format("[TarvoSdkCheck] {}: enabled={}", name, TrueOrFalse(enabled)));
  } catch (const std::exception& error) {
    TarvoLogger::LogError(fmt::format("[TarvoSdkCheck] {}: failed error={}", name, error.what()));
  }
}

void LogInitFailure(std::string_view reason) {
  Log::Error("[TarvoSdkCheck] Facebook SDK init: success=False reason={}", reason);
}

}  // namespace

Task<bool> FacebookService::InitializeWhenAllowedAsync() {
  // The exchange returns the old flag and sets it, so only the first call subscribes. This comes
  // before the consent check, because a player who has not agreed yet must still be heard later.
  if (State& state = Global<State>(); !std::exchange(state.consentSubscribed, true)) {
    state.On(TarvoConsentState::OnConsentKnown, &ApplyConsent);
    state.On(TarvoGdprManager::DoNotSellChanged, &ApplyDoNotSell);
  }
  if (TarvoConsentState::Current().AnalyticsAllowed()) co_return co_await InitializeAsync();
  TarvoLogger::Log("[TarvoSdkCheck] Facebook SDK init: skipped reason=no_consent");
  co_return true;
}

Task<bool> FacebookService::InitializeAsync() {
  // A running SDK is not started again. The answers are applied afresh and the listeners are told
  // again, on each such call.
  if (Sdk().IsInitialized()) {
    OnStarted();
    FacebookInitialized();
    return CompletedTask(true);
  }
  Task<bool>& initTask = Global<State>().initTask;
  // Only a finished task is replaced, so callers that arrive during a start wait for the same
  // result.
  if (initTask.IsDone()) initTask = InitializeCoreAsync();
  return initTask;
}

Task<bool> FacebookService::InitializeCoreAsync() {
  // The callback holds its own copy of the source and may therefore arrive after the timeout has
  // ended this coroutine. A late success still applies the answers, although the caller was
  // already told false.
  const TaskSource<bool> done;
  Sdk().Start(
      [done] {
        // Runs before the result is set, so that whoever awaits the start finds the answers
        // already applied.
        InitCallback();
        done.TrySetResult(Sdk().IsInitialized());
      },
      [](bool isGameShown) { Log::Info("{}", isGameShown ? "Game resumed" : "Game paused"); });
  // The limit is in milliseconds and the wait takes seconds: 30000 / 1000.0 gives 30.0. The log
  // line below divides as integers and reads "timeout_30s".
  if (co_await EndsWithin(done.GetTask(), InitTimeoutMs / 1000.0))
    co_return done.GetTask().Result();
  LogInitFailure(fmt::format("timeout_{}s", InitTimeoutMs / 1000));
  SdkQaLog().LogSdkInitFailure("facebook", "Facebook SDK initialization timed out");
  co_return false;
}

void FacebookService::InitCallback() {
  if (Sdk().IsInitialized()) {
    TarvoLogger::Log("[TarvoSdkCheck] Facebook SDK init: success=True");
    OnStarted();
  } else {
    LogInitFailure("init_callback_failed");
    SdkQaLog().LogSdkInitFailure("facebook", "Facebook SDK initialization failed");
  }
  FacebookInitialized();
}

void FacebookService::OnStarted() {
  SdkQaLog().LogSdkInitSuccess("facebook");
  // Comes before ActivateApp, so that the activation already falls under the player's choices.
  ApplyPlayerAnswers();
  Sdk().ActivateApp();
}

void FacebookService::ApplyPlayerAnswers() {
  SetDataCollectionEnabled(TarvoConsentState::Current().AnalyticsAllowed());
  ApplyDoNotSell(TarvoGdprManager::IsDoNotSell());
}

// A running SDK only has its collection switched on or off. One that is not running is started if
// consent now allows it, and OnStarted then applies the answers; without consent nothing happens.
Task<> FacebookService::ApplyConsent(ConsentSnapshot consent) {
  if (Sdk().IsInitialized()) co_return SetDataCollectionEnabled(consent.AnalyticsAllowed());
  try {
    if (consent.AnalyticsAllowed()) co_await InitializeAsync();
  } catch (const std::exception& error) {
    LogInitFailure(fmt::format("late_init_exception error={}", error.what()));
  }
}

void FacebookService::SetDataCollectionEnabled(bool enabled) {
  Switch("Facebook data collection", enabled, [&] {
    Sdk().SetAutoLogAppEventsEnabled(enabled);
    Sdk().SetAdvertiserIdCollectionEnabled(enabled);
  });
}

void FacebookService::ApplyDoNotSell(bool doNotSell) {
  // An answer that comes before the start is not lost, because ApplyPlayerAnswers reads the
  // current one when the SDK is up.
  if (!Sdk().IsInitialized()) return;
  Switch("Facebook LDU", doNotSell,
         [&] { Sdk().SetDataProcessingOptions(LimitedDataUse(doNotSell)); });
}

void FacebookService::RequestAudienceNetworkLimitedDataUse(bool doNotSell) {
  // Without this check Switch would log the setting as applied although nobody had received it.
  if (!AudienceNetworkLimitedDataUseRequested.HasListeners()) {
    return TarvoLogger::Log("[TarvoSdkCheck] Audience Network LDU: skipped reason=no_handler");
  }
  Switch("Audience Network LDU", doNotSell,
         [&] { AudienceNetworkLimitedDataUseRequested(doNotSell); });
}

// Carries out the requests for the social network's ad SDK while it is enabled.
class TarvoFacebookAudienceNetworkBehaviour : public Component {
 public:
  void OnEnable() override {
    On(FacebookService::AudienceNetworkLimitedDataUseRequested, &SetLimitedDataUse);
  }
  void OnDisable() override {
    // Pairs with OnEnable. A subscription left behind would handle requests while disabled and be
    // doubled at the next enable.
    FacebookService::AudienceNetworkLimitedDataUseRequested.Unsubscribe(*this);
  }

 private:
  static void SetLimitedDataUse(bool enabled) {
    Sdk().SetAdDataProcessingOptions(LimitedDataUse(enabled));
  }
};

REGISTER_COMPONENT(TarvoFacebookAudienceNetworkBehaviour);

}  // namespace pondero
