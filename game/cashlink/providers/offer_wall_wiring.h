#pragma once

#include "game/cashlink/providers/freecash_provider.h"
#include "platform/rewards_link_sdk.h"

namespace pondero {

// Joins the partner's rewards-linking SDK to the kit: it registers the "freecash" provider,
// starts the SDK in two stages (the attribution device id, then the account), turns the SDK's
// status into confirmations, restores and reported unlinks, and reports reward-hub screens. It is
// open only while the player's consent allows the partner.
class OfferWallWiring {
 public:
  static constexpr const char* ProviderId = "freecash";

  static void Register();
  static CashLinkProviderPtr CreateProvider(std::function<void()> beforeExternalOpen);
  static void Attach(CashLinkProviderPtr provider);
  static void Detach();
  static void OnRemoteConfigReady();

  static bool IsSdkClosed(bool reinitPending, bool consentAllowed) {
    return !consentAllowed || reinitPending;
  }
  static bool ShouldNotifyUnlinked(bool settled, bool reinitPending, bool eligible,
                                   bool linkedLocally, bool clickPending) {
    return eligible && linkedLocally && settled && !reinitPending && !clickPending;
  }
  static int InitializeCalls();
  static bool Settled();
  static std::string QaReadout();
};

}  // namespace pondero
