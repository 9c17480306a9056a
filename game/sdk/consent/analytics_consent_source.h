/*
 * Translates the stored consent snapshot into the facade's four flags and joins two change events
 * into one callback.
 */
#pragma once

#include "engine/base/owner.h"
#include "game/config/sdk/app_service_seams.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"

namespace pondero {

// Shows the consent flow to the analytics facade, which lies below it.
class AnalyticsConsentSource : public IAnalyticsConsentSource, public Owner {
 public:
  std::optional<AnalyticsConsent> Current() const override {
    // Nothing is reported until a snapshot with a known region has been published, so "not known
    // yet" stays distinct from a refusal.
    if (!TarvoConsentState::IsKnown()) return std::nullopt;
    const ConsentSnapshot& consent = TarvoConsentState::Current();
    return AnalyticsConsent{consent.AnalyticsAllowed(), consent.AdStorageAllowed(),
                            consent.AdUserDataAllowed(), consent.AdPersonalizationAllowed()};
  }

  bool IsDoNotSell() const override { return TarvoGdprManager::IsDoNotSell(); }

  // The handler is not told which of the two events fired, so it has to read both answers again.
  void SubscribeToChanges(std::function<void()> onChanged) override {
    On(TarvoConsentState::OnConsentKnown, onChanged);
    On(TarvoGdprManager::DoNotSellChanged, onChanged);
  }
};

}  // namespace pondero
