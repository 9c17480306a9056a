/*
 * Hooks the game's services onto the SDK layer before its steps run. InitializeAsync does its work
 * in one go and returns a finished task; what must wait is left to listeners and detached
 * coroutines. Firebase's start leads to messaging at once and to event sending after consent,
 * while the device model waits for a delay and then for analytics consent.
 */
#include "game/sdk/startup/pondero_pre_initializer.h"

#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "game/backend/session/tarvo_api.h"
#include "game/config/analytics/firebase_messaging_manager.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/sdk/ads/pacing/ad_gate_state.h"
#include "game/sdk/ads/tarvo_ad_service_config_behaviour.h"
#include "game/sdk/consent/tarvo_consent_state.h"

namespace pondero {
namespace {

// An exception caught here is logged and goes no further. Let out, it would fail the
// pre-initializer and keep the SDKs from starting.
void BeginAdGateSession() {
  try {
    AdGateState::BeginSession();
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

// Acts on the first consent, known now or published later, that meets the condition.
Task<> WhenConsent(bool (*condition)(const ConsentSnapshot&), std::function<void()> action) {
  co_await TarvoConsentState::WaitFor(condition);
  action();
}

}  // namespace

// The listeners are attached here, ahead of the SDK steps, so that they are in place when those
// steps raise their events. PrepareForAuth runs at once, AfterAuth when the backend API reports
// that it is initialized.
Task<> PonderoPreInitializer::InitializeAsync() {
  FirebaseRemoteConfigManager::BindToTarvoFirebase();
  On(TarvoFirebaseService::OnInitialized(), [this] { OnFirebaseInitialized(); });
  Seam<ICashLinkBindings>().BindAcquisitionOfferIds();
  Seam<ICashLinkBindings>().BindThirdPartyConsent();
  Seam<IExpiredSocialSessionDetector>().PrepareForAuth(DataRoot());
  On(TarvoApi::OnInitialized, [] { Seam<IExpiredSocialSessionDetector>().AfterAuth(); });
  BeginAdGateSession();
  AdBlockHelper::Init(GameAdBlockHooks());
  LogDeviceModelLater();
  co_return;
}

// Queued events leave only once the suite is up and the player's consent is known.
void PonderoPreInitializer::OnFirebaseInitialized() {
  // Messaging does not wait for consent. The event manager does, but its condition accepts any
  // snapshot, so a refusal releases it too.
  FirebaseMessagingManager::InitAsync();
  WhenConsent([](const ConsentSnapshot&) { return true; }, &FirebaseEventManager::InitAsync);
}

// The wait for consent begins after the delay of 10,000 / 1000 = 10 seconds. Consent given at
// second 3 therefore still logs at second 10, and without analytics consent nothing is logged.
void PonderoPreInitializer::LogDeviceModelLater() {
  WaitAndDoRealtime(DEVICE_MODEL_LOG_DELAY_MS / 1000.f, [] {
    WhenConsent([](const ConsentSnapshot& consent) { return consent.AnalyticsAllowed(); },
                &AdBlockHelper::LogDeviceModelIfNotLoggedBefore);
  });
}

REGISTER_COMPONENT(PonderoPreInitializer);

}  // namespace pondero
