#pragma once

#include "game/cashlink/engine/confirmation_engine.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/kit/provider_registry.h"

namespace pondero {

// Builds the coinvale provider from the ports and keeps it honest: the offer waits until this
// account's earlier links are restored, and each refusing gate is reported once.
class CoinvaleWiring {
 public:
  static constexpr const char* CampaignKeyExtra = "offer_campaign_key";
  static constexpr const char* HideForAcquiredFlag = "hide_for_acquired";

  static void Register();
  static CashLinkProviderPtr Create(std::function<void()> beforeOpen);
  static void Attach(CashLinkProviderPtr provider);
  static void Detach();
  static void RemoteConfigReady();
  static void TryRestoreIfRedeemed();

  static bool OfferAllowed();
  static bool OfferHidden();
  static std::string CurrentExtra(const std::string& key);
  static bool ShouldAskRestore(bool authenticated, const std::optional<std::string>& configJson,
                               const std::string& current, const std::string& settled,
                               const std::string& inFlight);
  static Task<std::optional<CashLinkRestoreOutcome>> AskRestoreAsync(bool bypass);
  static bool Settles(CashLinkRestoreOutcome outcome);
  static void EmitGateOnce(const std::string& result, const std::string& detail);
  static std::string QaReadout();
  static void QaResetAttribution();
  static Task<> QaRunAttributionResolve();
  // For tests: the consent answer instead of the consent layer's.
  static inline std::function<bool()> ConsentProbeForTests;
};

}  // namespace pondero
