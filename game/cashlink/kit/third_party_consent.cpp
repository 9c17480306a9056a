/*
 * Joins the consent sources into one answer and raises one event when any of them reports news.
 * Bind hooks up the sources; listeners then ask IsAllowed again, since the event carries no value.
 */
#include "game/cashlink/kit/third_party_consent.h"

#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/startup/tarvo_third_party_initiator.h"

namespace pondero {
namespace {

struct Binding : Owner {
  bool bound = false;
  Event<> changed;
};

Binding& State() {
  static Binding binding;
  return binding;
}

void RaiseChanged() {
  TarvoLogger::Log(fmt::format("[TarvoSdkCheck] Third party consent: allowed={}",
                               ThirdPartyConsent::IsAllowed() ? "True" : "False"));
  State().changed();
}

}  // namespace

bool ThirdPartyConsent::IsAllowed() {
  return Evaluate(TarvoConsentState::IsKnown(),
                  TarvoConsentState::IsKnown() && TarvoConsentState::Current().AnalyticsAllowed(),
                  IsTrackingAllowed(), TarvoGdprManager::IsDoNotSell());
}

void ThirdPartyConsent::Bind() {
  Binding& state = State();
  // The flag is set before subscribing, so a second call cannot double the handlers.
  if (std::exchange(state.bound, true)) return;
  state.On(TarvoConsentState::OnConsentKnown, [] { RaiseChanged(); });
  state.On(TarvoGdprManager::DoNotSellChanged, [] { RaiseChanged(); });
  state.On(TarvoThirdPartyInitiator::OnSdkInitialized, [](const SdkInitResult& result) {
    if (result.SdkId == CONSENT_STEP_SDK_ID) RaiseChanged();
  });
}

Event<>& ThirdPartyConsent::Changed() { return State().changed; }

}  // namespace pondero
