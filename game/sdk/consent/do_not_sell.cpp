// The do-not-sell side of TarvoGdprManager.
#include "engine/storage/settings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"

namespace pondero {

bool TarvoGdprManager::IsDoNotSell() {
  // An answer in the GPP string wins; the older saved flag counts only while that string gives
  // none.
  return TarvoConsentState::Current().UsPrivacyOptOut.value_or(
      Settings::GetBool(LEGACY_DO_NOT_SELL_KEY));
}

void TarvoGdprManager::RetireLegacyDoNotSellIfAnswered() {
  const std::optional<bool> optOut = TarvoConsentState::Current().UsPrivacyOptOut;
  if (!optOut || !Settings::Has(LEGACY_DO_NOT_SELL_KEY)) return;
  const bool legacy = Settings::GetBool(LEGACY_DO_NOT_SELL_KEY);
  // The GPP string has an answer at this point, so IsDoNotSell no longer depends on the key and
  // deleting it does not change the result.
  Settings::Delete(LEGACY_DO_NOT_SELL_KEY);
  Settings::Flush();
  Log::Info("[TarvoSdkCheck] Do Not Sell legacy key retired: legacy={} gpp={}", TrueOrFalse(legacy),
            TrueOrFalse(*optOut));
}

void TarvoGdprManager::SubscribeDoNotSellSync() {
  if (_lastRaisedDoNotSell) return;
  RetireLegacyDoNotSellIfAnswered();
  // The baseline is taken before subscribing, so a first snapshot that merely confirms it raises
  // nothing.
  _lastRaisedDoNotSell = IsDoNotSell();
  On(TarvoConsentState::OnConsentKnown, [this] { RaiseDoNotSellIfChanged(); });
}

void TarvoGdprManager::RaiseDoNotSellIfChanged() {
  RetireLegacyDoNotSellIfAnswered();
  const bool doNotSell = IsDoNotSell();
  // From a stored false, a snapshot that says true raises the event once; the next one that says
  // true finds true stored and returns here.
  if (std::exchange(_lastRaisedDoNotSell, doNotSell) == doNotSell) return;
  Log::Info("[TarvoSdkCheck] Do Not Sell changed: value={}", TrueOrFalse(doNotSell));
  DoNotSellChanged(doNotSell);
}

}  // namespace pondero
