/*
 * Drives the rewards SDK from one process-wide state that every callback reads. Remote config
 * starts stage 1, which waits for the device id and initializes the SDK; stage 2 initializes it
 * again with the account once authentication has arrived. SDK status events then lead to
 * confirmation, restore or an unlink notice. Withdrawn consent drops the wiring but keeps the
 * registered provider, so a later grant can wire it again.
 */
#include "game/cashlink/providers/offer_wall_wiring.h"

#include "engine/base/seam.h"
#include "game/cashlink/config/cash_link_config.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/cash_link_bootstrap.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/kit/provider_registry.h"
#include "game/cashlink/kit/third_party_consent.h"

namespace pondero {
namespace {

using platform::RewardsLinkResult;
using platform::RewardsLinkScreen;
using platform::RewardsLinkStatus;

// registered lasts from Attach to Detach, while wired is set only while the SDK is in use, so most
// steps test wired first. session grows each time the wiring stops, which lets a suspended stage 1
// see that it is out of date.
struct WallState : Owner {
  std::shared_ptr<FreeCashProvider> registered, wired;
  std::optional<std::string> deviceId, accountId;
  bool stage1Done = false, stage1Running = false, stage2Done = false, stage2Skipped = false;
  int reinitDepth = 0, initializeCalls = 0, session = 0;
  bool authArrived = false, authSubscribed = false, lastForwardedHub = false;
  std::string skipLoggedFor;
  CashLinkLogSink logSink;
  std::unique_ptr<Owner> sdkSubscriptions;
  Subscription consent;
};

WallState& Wall() {
  static auto* state = new WallState();  // outlives the statics that may still call into it
  return *state;
}

platform::IRewardsLinkSdk& Sdk() { return Seam<platform::IRewardsLinkSdk>(); }

bool ConsentAllowed() { return ThirdPartyConsent::IsAllowed(); }
bool ReinitPending() { return Wall().reinitDepth > 0; }
bool SdkClosed() { return OfferWallWiring::IsSdkClosed(ReinitPending(), ConsentAllowed()); }

// Remembers the hub answer it forwarded, so that the screen availability handler can ignore events
// that change nothing.
void ForwardAvailability() {
  Wall().lastForwardedHub = Sdk().CanShowRewardHub();
  if (Wall().wired) Wall().wired->NotifyAvailabilityMaybeChanged();
}

void InitializeSdk() {
  WallState& wall = Wall();
  ++wall.initializeCalls;
  // While the depth is above zero SdkClosed is true, so a status callback raised from inside
  // Initialize cannot make the provider report a half-started SDK.
  ++wall.reinitDepth;
  try {
    Sdk().Initialize({wall.deviceId.value_or(""), wall.accountId});
  } catch (...) {
    // StopWiring sets the depth to zero and may run during Initialize; the floor keeps this
    // decrement from leaving it at -1.
    wall.reinitDepth = std::max(0, wall.reinitDepth - 1);
    throw;
  }
  wall.reinitDepth = std::max(0, wall.reinitDepth - 1);
  // Must follow the decrement, or listeners asking the provider again would still find the SDK
  // closed.
  ForwardAvailability();
}

void TryRestoreIfLinked() {
  if (Wall().wired && Sdk().Status() == RewardsLinkStatus::Linked)
    CashLinkManager::RestoreLinkedStateAsync(OfferWallWiring::ProviderId);
}

// The wiring, stage 1 and authentication can become ready in different orders, so each path that
// may supply the last condition calls this, and it returns until all three hold.
void TryRunStage2() {
  WallState& wall = Wall();
  if (!wall.wired || !wall.stage1Done || !wall.authArrived) return;
  const std::string account = TemplateCashLinkBootstrap::AccountId();
  if (!account.empty()) {
    // The same account needs no second start, but a switch from account A to B initializes the SDK
    // again with B.
    if (wall.stage2Done && wall.accountId == account) return;
    wall.accountId = account;
    InitializeSdk();
    wall.stage2Done = true;
    wall.stage2Skipped = false;
  } else if (!wall.stage2Done) {
    // A signed-out player has no account to wait for, so skipping counts as settled. After a
    // finished stage 2, signing out leaves both flags as they were.
    wall.stage2Skipped = true;
  }
}

Task<> RunStage1Async() {
  WallState& wall = Wall();
  if (wall.stage1Done || wall.stage1Running) co_return;
  wall.stage1Running = true;
  // Taken before the wait, to be compared after it.
  const int session = wall.session;
  std::string deviceId;
  try {
    deviceId = co_await PortSeams::AdjDeviceId.Value();
  } catch (const std::exception& error) {
    // The id stays empty, so stage 1 is not marked done and a later remote config call can try
    // again.
    SeamWarnings::Once(PortSeams::AdjDeviceId.Id(), error);
  }
  // Consent may have been withdrawn, or withdrawn and granted again, during the wait; a run from
  // an old session must not initialize the SDK.
  if (Wall().session == session && Wall().wired && !deviceId.empty()) {
    try {
      Wall().deviceId = deviceId;
      InitializeSdk();
      // Set before TryRunStage2, which returns at once without it.
      Wall().stage1Done = true;
      TryRunStage2();
      TryRestoreIfLinked();
    } catch (const std::exception&) {
    }
  }
  // A newer session has its own run, whose flag an older one must not clear.
  if (Wall().session == session) Wall().stage1Running = false;
}

void SendEvent(const std::string& name, const CashLinkEventPairs& pairs) {
  if (Wall().logSink) Wall().logSink(name, pairs);
}

std::string ProviderIdForAnalytics() { return Wall().wired ? OfferWallWiring::ProviderId : ""; }

// True when the SDK was started with the current account, or when stage 2 never ran and nobody is
// signed in. After a sign-out or before a switch is carried through, the SDK's status belongs to
// someone else.
bool SessionIsForCurrentAccount() {
  const std::string& current = TemplateCashLinkBootstrap::AccountId();
  return (Wall().stage2Done && Wall().accountId == current) ||
         (!Wall().stage2Done && current.empty());
}

void HandleStatusChanged(bool eligible, bool linked) {
  if (!Wall().wired) return;
  ForwardAvailability();
  if (linked) {
    CashLinkManager::NotifyAppResumed();
    TryRestoreIfLinked();
    return;
  }
  // Only Eligible can mean that a link was undone; statuses such as NotInitialized or Blocked say
  // nothing about it.
  if (!eligible) return;
  const CashLinkProviderState local =
      CashLinkManager::GetProviderState(OfferWallWiring::ProviderId);
  if (!SessionIsForCurrentAccount()) return;
  // For example, a settled SDK reporting Eligible while the local state says linked is passed on
  // as an unlink; the same report before stage 2 is done or skipped is ignored.
  if (OfferWallWiring::ShouldNotifyUnlinked(OfferWallWiring::Settled(), ReinitPending(), true,
                                            local.Linked, local.Clicked && !local.Linked))
    CashLinkManager::NotifyVendorUnlinked(OfferWallWiring::ProviderId);
}

void OnBackendAuthenticated() {
  if (!Wall().wired) return;
  try {
    // Remembered because authentication may come before stage 1 ends; stage 1 then runs stage 2
    // itself.
    Wall().authArrived = true;
    TryRunStage2();
    TryRestoreIfLinked();
  } catch (const std::exception&) {
  }
}

void StartWiring(const std::shared_ptr<FreeCashProvider>& provider) {
  WallState& wall = Wall();
  // Without a key wired stays empty, and the handlers and stages that test it do nothing.
  if (Sdk().IntegrationKey().empty()) return;
  wall.wired = provider;
  // A separate owner lets StopWiring drop these subscriptions while the consent subscription, held
  // by the wall itself, lives on.
  wall.sdkSubscriptions = std::make_unique<Owner>();
  Owner& owner = *wall.sdkSubscriptions;
  owner.On(Sdk().statusChanged, [](RewardsLinkStatus status) {
    try {
      HandleStatusChanged(status == RewardsLinkStatus::Eligible,
                          status == RewardsLinkStatus::Linked);
    } catch (const std::exception&) {
    }
  });
  owner.On(Sdk().screenAvailabilityChanged, [](bool hub, bool) {
    if (hub != Wall().lastForwardedHub) ForwardAvailability();
  });
  owner.On(Sdk().screenPresented, [](RewardsLinkScreen screen) {
    if (screen == RewardsLinkScreen::RewardHub)
      SendEvent(CashLinkAnalyticsEvents::RpShown, {{"provider", ProviderIdForAnalytics()}});
    if (screen != RewardsLinkScreen::Linking) return;
    try {
      PortSeams::AppOpenRelease.Value();  // the linking screen did not take the player away
    } catch (const std::exception& error) {
      SeamWarnings::Once(PortSeams::AppOpenRelease.Id(), error);
    }
  });
  owner.On(Sdk().screenDismissed,
           [](RewardsLinkScreen screen, std::optional<RewardsLinkResult> result) {
             if (screen != RewardsLinkScreen::RewardHub) return;
             // Indexed by the enum's numeric value, so the names must keep its order.
             constexpr const char* kResults[] = {"completed", "cancelled", "failed"};
             SendEvent(CashLinkAnalyticsEvents::RpClosed,
                       {{"provider", ProviderIdForAnalytics()},
                        {"result", result ? kResults[static_cast<int>(*result)] : "unknown"}});
           });
  owner.On(CashLinkManager::OnAccountChanged(),
           [](std::string, std::string, CashLinkAccountChangeSource) {
             try {
               TryRunStage2();
               ForwardAvailability();
             } catch (const std::exception&) {
             }
           });
  // The flag survives StopWiring and Detach, so wiring again does not subscribe twice. If the seam
  // throws, it stays false and the next StartWiring tries again.
  if (!wall.authSubscribed) {
    try {
      PortSeams::AuthSubscribe.Value(OnBackendAuthenticated);
      wall.authSubscribed = true;
    } catch (const std::exception& error) {
      SeamWarnings::Once(PortSeams::AuthSubscribe.Id(), error);
    }
  }
}

void StopWiring() {
  WallState& wall = Wall();
  wall.sdkSubscriptions.reset();
  wall.wired.reset();
  // Makes a stage 1 still waiting for its device id stale. authArrived is left alone here, so
  // after a new grant stage 2 need not wait for another authentication.
  ++wall.session;
  wall.deviceId.reset();
  wall.accountId.reset();
  wall.lastForwardedHub = wall.stage1Done = wall.stage1Running = wall.stage2Done =
      wall.stage2Skipped = false;
  wall.reinitDepth = 0;
}

void OnConsentChanged() {
  try {
    const bool allowed = ConsentAllowed();
    if (allowed && !Wall().wired && Wall().registered) {
      StartWiring(Wall().registered);
      // The remote config may have arrived while consent was missing, so stage 1 is tried at once.
      OfferWallWiring::OnRemoteConfigReady();
    } else if (Wall().wired && !allowed) {
      StopWiring();
      // wired is already empty, so the notice goes through registered; listeners that ask again
      // get a no from the closed SDK.
      if (Wall().registered) Wall().registered->NotifyAvailabilityMaybeChanged();
    }
  } catch (const std::exception&) {
  }
}

}  // namespace

void OfferWallWiring::Register() {
  TemplateProviderRegistry::Register(
      {.Id = ProviderId,
       .Create = CreateProvider,
       .Attach = Attach,
       .OnRemoteConfigReady = OnRemoteConfigReady,
       .SetLogSink = [](CashLinkLogSink sink) { Wall().logSink = std::move(sink); },
       .QaRestore = []() -> Task<std::string> {
         co_return std::string(
             OutcomeName(co_await CashLinkManager::RestoreLinkedStateWithOutcomeAsync(ProviderId)));
       },
       .QaReadout = QaReadout});
}

// The questions are gated by SdkClosed but the two actions are not: the provider asks the matching
// question before each action. The last callback makes a completion check unknown, not negative,
// while the SDK is closed or not initialized.
CashLinkProviderPtr OfferWallWiring::CreateProvider(std::function<void()> beforeExternalOpen) {
  return std::make_shared<FreeCashProvider>(
      [] { return !SdkClosed() && Sdk().Status() == RewardsLinkStatus::Eligible; },
      [] { return !SdkClosed() && Sdk().Status() == RewardsLinkStatus::Linked; },
      [] { Sdk().StartLinking("popup"); }, std::move(beforeExternalOpen),
      [] { return !SdkClosed() && Sdk().CanShowRewardHub(); }, [] { Sdk().ShowRewardHub(); },
      [] { return !SdkClosed() && Sdk().Status() != RewardsLinkStatus::NotInitialized; });
}

void OfferWallWiring::Attach(CashLinkProviderPtr provider) {
  if (!provider) throw ArgumentError("provider: a provider is required");
  WallState& wall = Wall();
  // A second Attach is ignored until Detach clears the first provider.
  if (wall.registered) return;
  wall.registered = std::dynamic_pointer_cast<FreeCashProvider>(provider);
  if (!wall.registered) return;
  wall.consent = wall.On(ThirdPartyConsent::Changed(), OnConsentChanged);
  if (ConsentAllowed()) StartWiring(wall.registered);
}

void OfferWallWiring::Detach() {
  WallState& wall = Wall();
  // Cancelled first, so that no consent change can wire the provider again during the teardown.
  wall.consent.Cancel();
  wall.registered.reset();
  StopWiring();
  wall.skipLoggedFor.clear();
  wall.authArrived = false;
  wall.initializeCalls = 0;
}

void OfferWallWiring::OnRemoteConfigReady() {
  WallState& wall = Wall();
  if (!wall.wired) return;
  try {
    const std::string text = TemplateCashLinkBootstrap::CurrentConfigJson().value_or("");
    // The SDK is not started for a config without a block for this provider; a later config that
    // has one starts it.
    if (!CashLinkConfig::Parse(text)->GetProvider(ProviderId)) {
      wall.skipLoggedFor = text;
      return;
    }
    if (wall.stage1Done) {
      TryRunStage2();
      TryRestoreIfLinked();
    } else {
      wall.Run([] { return RunStage1Async(); });
    }
  } catch (const std::exception&) {
  }
}

int OfferWallWiring::InitializeCalls() { return Wall().initializeCalls; }

bool OfferWallWiring::Settled() {
  return Wall().stage1Done && (Wall().stage2Done || Wall().stage2Skipped) && !ReinitPending();
}

std::string OfferWallWiring::QaReadout() {
  constexpr const char* kStatus[] = {"NotInitialized", "Eligible", "Linked",
                                     "NotAvailable",   "Blocked",  "Disabled"};
  return fmt::format("freecash sdk: status={} reason={} hub={} offer={}",
                     kStatus[static_cast<int>(Sdk().Status())],
                     Sdk().NotAvailableReason().value_or("none"), Sdk().CanShowRewardHub(),
                     Sdk().CanShowOffer());
}

}  // namespace pondero
