/*
 * Runs the consent SDK's flow at start and lets ads begin once it has an outcome. Init asks for
 * the consent state, shows a form if required and leads the outcomes into InitAdManager, which
 * publishes the stored answers, releases Adjust and reports initialization. While ads may not be
 * requested, a timed loop and regained focus repeat the flow. Flags for a running retry and an
 * open privacy form keep new retries from starting on top of them.
 */
#include "game/sdk/consent/tarvo_gdpr_manager.h"

#include "engine/async/after.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/sdk/attribution/tarvo_adjust_service.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/sdk_qa_log.h"
#include "game/sdk/sdk_settings.h"
#include "platform/device.h"

namespace pondero {
namespace {

platform::IConsentSdk& Sdk() { return Seam<platform::IConsentSdk>(); }

const std::vector<std::string>& TestDeviceHashedIds() {
  return Config<SdkSettings>().testDeviceHashedIds;
}

}  // namespace

Ref<TarvoGdprManager> TarvoGdprManager::Instance() {
  return Persistent<TarvoGdprManager>("TarvoGdprManager");
}

void TarvoGdprManager::Init(std::function<void()> initAdManager) {
  _initAdManager = std::move(initAdManager);
  // Comes before the flow, so that a do-not-sell answer published by it is compared with the value
  // from before.
  SubscribeDoNotSellSync();
  UpdateConsentInfo([this](const Error& error) { OnConsentInfoUpdated(error); });
}

void TarvoGdprManager::UpdateConsentInfo(platform::IConsentSdk::Callback onDone) {
  // Restarted for retries as well, so the logged duration covers the latest attempt and not the
  // whole session.
  _flowStartRealtime = Time::Real();
  Sdk().UpdateConsentInfo(
      {.debugGeography = TestDebugGeography, .testDeviceHashedIds = TestDeviceHashedIds()},
      WhileAlive(*this, std::move(onDone)));
}

// A form that cannot even be asked for is a form error, or the flow would never end.
void TarvoGdprManager::LoadAndShowForm(platform::IConsentSdk::Callback onDismissed) {
  try {
    Sdk().LoadAndShowFormIfRequired(WhileAlive(*this, onDismissed));
  } catch (const std::exception& error) {
    onDismissed(error.what());
  }
}

void TarvoGdprManager::OnConsentInfoUpdated(const Error& error) {
  _hasSdkAnswered = true;
  if (error) return InitAdManager("update_error", error);
  LoadAndShowForm([this](const Error& formError) {
    if (formError) return InitAdManager("form_error", formError);
    InitAdManager(Sdk().CanRequestAds() ? "consent_gathered" : "cannot_request_ads");
  });
  // Consent from an earlier session lets ads start without waiting for the form. If the form has
  // already reported back by now, its outcome came first and this call does nothing.
  if (Sdk().CanRequestAds()) InitAdManager("previous_consent");
}

void TarvoGdprManager::InitAdManager(const std::string& consentOutcome, const Error& error) {
  // The form's callback and the earlier consent can both lead here; the first call wins and the
  // others are ignored, so ads are initialized once.
  if (std::exchange(_isInitAdManagerCalled, true)) return;
  LogConsentResult(consentOutcome, error);
  try {
    // Publishing comes first, so that Adjust and the ad manager start with the player's stored
    // answers in place. A failure in this block is logged and does not hold up the ads.
    TarvoConsentState::PublishFromDevice();
    TarvoAdjustService::EndFirstSessionDelay();
  } catch (const std::exception& failure) {
    Log::Error("ATT / Adjust first session delay failed: {}", failure.what());
  }
  // Has to follow the publishing, since CanRequestAds also looks at the published region.
  ScheduleRetryIfNeeded();
  if (_initAdManager) Guarded(_initAdManager);
  _onInitialized();
}

void TarvoGdprManager::LogConsentResult(const std::string& outcome, const Error& error) const {
  const auto durationMs = static_cast<int64_t>((Time::Real() - _flowStartRealtime) * 1000);
  Log::Info(
      "[TarvoSdkCheck] Consent flow: outcome={} ump={} privacyOptions={} canRequestAds={} "
      "durationMs={}{}",
      outcome, Sdk().Status(), Sdk().PrivacyOptions(), TrueOrFalse(Sdk().CanRequestAds()),
      durationMs, error ? " error=" + *error : "");
  SdkQaLog().LogConsentResult(outcome, EnumName(Sdk().Status()), EnumName(GetGdprType()),
                              Sdk().CanRequestAds(), durationMs, error);
}

void TarvoGdprManager::SubscribeOnInitialize(const Owner& owner,
                                             std::function<void()> onInitialized) {
  owner.On(_onInitialized, std::move(onInitialized));
}

void TarvoGdprManager::UnsubscribeOnInitialize(const Owner& owner) {
  Instance()->_onInitialized.Unsubscribe(owner);
}

void TarvoGdprManager::ScheduleRetryIfNeeded() {
  _lastAttemptRealtime = Time::Real();
  // The loop is started once; it reads this flag on each round and ends when the flag is cleared.
  _needsRetry = !CanRequestAds();
  if (_needsRetry && !_retryLoop) _retryLoop = StartRoutine(RetryLoop());
}

// A wait after which no retry could start does not count.
Routine TarvoGdprManager::RetryLoop() {
  for (int attempts = 0; _needsRetry && attempts < MaxTimedRetries;) {
    co_await Delay(RetryIntervalSeconds);
    // Offline, or with a form open, the round is repeated without using up one of the attempts.
    if (!CanRetryNow()) continue;
    ++attempts;
    RetryConsentFlow();
  }
}

void TarvoGdprManager::OnFocus(bool hasFocus) {
  // These retries do not count towards the loop's limit. Measuring from the last attempt keeps
  // quick switches between apps from starting one each time.
  if (hasFocus && CanRetryNow() && Time::Real() - _lastAttemptRealtime >= RetryIntervalSeconds) {
    RetryConsentFlow();
  }
}

bool TarvoGdprManager::CanRetryNow() const {
  return _needsRetry && !_retryInProgress && !_privacyFormOpen &&
         Seam<platform::IDevice>().IsNetworkReachable();
}

void TarvoGdprManager::RetryConsentFlow() {
  // Set before the SDK is called, because the answer may arrive at once. Each outcome, including
  // an exception from the call, goes through FinishRetry, which clears it; left set, it would
  // block all further retries.
  _retryInProgress = true;
  _lastAttemptRealtime = Time::Real();
  Log::Info("[TarvoSdkCheck] Consent flow retry: started");
  try {
    UpdateConsentInfo([this](const Error& error) {
      if (error) return FinishRetry("retry_update_error", error);
      LoadAndShowForm([this](const Error& formError) {
        FinishRetry(formError ? "retry_form_error" : "retry_consent_gathered", formError);
      });
    });
  } catch (const std::exception& error) {
    FinishRetry("retry_update_error", error.what());
  }
}

void TarvoGdprManager::FinishRetry(const std::string& outcome, const Error& error) {
  LogConsentResult(outcome, error);
  // Published before the next line, which needs the fresh region to decide whether another retry
  // is due.
  TarvoConsentState::PublishFromDevice();
  _needsRetry = !CanRequestAds();
  _retryInProgress = false;
}

bool TarvoGdprManager::CanRequestAds() {
  // A region known to be outside the GDPR is enough even if the SDK still says no. An unknown
  // region does not equal false, so it does not count.
  return Sdk().CanRequestAds() ||
         (TarvoConsentState::IsKnown() && TarvoConsentState::Current().GdprApplies == false);
}

bool TarvoGdprManager::IsUmpPrivacyOptionsEntryPointNeeded() {
  // Obtained is accepted beside Required, so a player who has answered can reach the options again
  // even if the SDK does not demand an entry point.
  return Sdk().PrivacyOptions() == platform::PrivacyOptionsRequirement::Required ||
         Sdk().Status() == platform::ConsentStatus::Obtained;
}

TarvoGdprType TarvoGdprManager::GetGdprType() {
  return IsUmpPrivacyOptionsEntryPointNeeded() ? TarvoGdprType::Default : TarvoGdprType::None;
}

void TarvoGdprManager::ShowPrivacyOptionsForm() {
  // A form already loaded is shown directly; otherwise it is shown after loading, and a loading
  // error ends the attempt with a log entry.
  if (Sdk().IsFormAvailable()) return Instance()->ShowLoadedPrivacyOptionsForm();
  Sdk().LoadForm([](const Error& error) {
    if (error) return Log::Error("Loading consent form with error: {}", *error);
    Instance()->ShowLoadedPrivacyOptionsForm();
  });
}

void TarvoGdprManager::ShowLoadedPrivacyOptionsForm() {
  // Blocks retries while the form is up. Both the callback and the handler below clear it, since
  // after an exception the callback may not come.
  _privacyFormOpen = true;
  try {
    Sdk().ShowPrivacyOptionsForm(WhileAlive(*this, [this](const Error& error) {
      _privacyFormOpen = false;
      if (error) return Log::Error("Show privacy options form with error: {}", *error);
      // Announces the changed answers, so subscribers follow them without a restart.
      TarvoConsentState::PublishFromDevice();
    }));
  } catch (const std::exception& error) {
    _privacyFormOpen = false;
    Log::Error("Show privacy options form failed: {}", error.what());
  }
}

std::string TarvoGdprManager::SessionSummary() {
  const std::optional<bool> gdprApplies = TarvoConsentState::Current().GdprApplies;
  return fmt::format(
      "debugGeography={} testDeviceIds={} storedConsent={} doNotSellSaved={} cleanStart={}",
      EffectiveDebugGeography(), TestDeviceHashedIds().size(),
      gdprApplies ? (*gdprApplies ? "gdpr" : "non_gdpr") : "none",
      TrueOrFalse(Settings::GetBool(LEGACY_DO_NOT_SELL_KEY)),
      TrueOrFalse(!gdprApplies && !Settings::Has(LEGACY_DO_NOT_SELL_KEY)));
}

REGISTER_COMPONENT(TarvoGdprManager);

}  // namespace pondero
