/*
 * Connects the coinvale provider and the attribution core to the game's ports and to the cash link
 * manager. Register hands the kit the hooks; Create builds the provider from port readers, and
 * Attach composes the core and subscribes to events. Sign-in, account change, remote config and
 * resume all lead to AskRestoreAsync, and the offer stays closed until a restore has settled the
 * current account. All of this shares one WiringState, which Detach clears, raising the session
 * number so that restores still running cannot write to it.
 */
#include "game/cashlink/providers/coinvale_wiring.h"

#include <set>

#include "game/cashlink/attribution/coinvale_attribution.h"
#include "game/cashlink/config/cash_link_config.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/cash_link_bootstrap.h"
#include "game/cashlink/kit/third_party_consent.h"
#include "game/cashlink/providers/coinvale_provider.h"

namespace pondero {
namespace {

// settledAccountId is the account whose restore is finished, and OfferAllowed compares it with the
// current one. inFlightAccountId is the account being restored now and prevents a second request
// for it.
struct WiringState : Owner {
  bool attached = false, authSubscribed = false, identityUsable = true;
  int session = 0;
  std::string settledAccountId, inFlightAccountId;
  std::optional<CashLinkRestoreOutcome> lastRestoreOutcome;
  std::set<std::string> gateEmitted;
  CashLinkLogSink logEvent;
  std::unique_ptr<Owner> subscriptions;
};

WiringState& Wiring() {
  static auto* state = new WiringState();  // outlives the statics that may still call into it
  return *state;
}

// A throwing port makes the identity unusable. The attribution core reads this stored flag and not
// the port, so refresh it before asking the core to act.
void RefreshIdentity() { Wiring().identityUsable = CallPort(PortSeams::CvleIdentityUsable, false); }

// Gives only a type name for the gate event, so the error's message text does not go to analytics.
std::string ErrorType(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Error*>(&error)) return std::string(ours->TypeName());
  return "exception";
}

// Passes only a verdict that is both legitimate and completed. A completed refusal is reported as
// ip_refused with its type or "unknown"; an unfinished verdict or a throw is reported as
// ip_unanswered.
Task<bool> ReadIpVerdict() {
  IpVerdict verdict;
  try {
    verdict = co_await PortSeams::CvleIpVerdict.Value();
  } catch (const std::exception& error) {
    // The warning goes to the port the game can act on: CvleIpLegitimate when the verdict port was
    // left unfilled.
    SeamWarnings::Once(PortSeams::CvleIpVerdict.IsFilled() ? PortSeams::CvleIpVerdict.Id()
                                                           : PortSeams::CvleIpLegitimate.Id(),
                       error);
    CoinvaleWiring::EmitGateOnce("ip_unanswered", ErrorType(error));
    co_return false;
  }
  if (verdict.legitimate && verdict.completed) co_return true;
  if (verdict.completed) {
    CoinvaleWiring::EmitGateOnce("ip_refused", verdict.type.empty() ? "unknown" : verdict.type);
  } else {
    CoinvaleWiring::EmitGateOnce("ip_unanswered", verdict.type);
  }
  co_return false;
}

Task<bool> ReadPartnerOffer() {
  try {
    const bool exists = co_await PortSeams::CvlePartnerOfferExists.Value();
    if (!exists) CoinvaleWiring::EmitGateOnce("partner_false", "");
    co_return exists;
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::CvlePartnerOfferExists.Id(), error);
    CoinvaleWiring::EmitGateOnce("partner_error", ErrorType(error));
    // Rethrown so that the provider can tell a failure from a real "no": it caches the "no" for
    // the partner cache time, but not the failure.
    throw;
  }
}

Task<ClaimSummaryRows> ReadClaimSummary() {
  try {
    co_return co_await PortSeams::CvleClaimSummary.Value();
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::CvleClaimSummary.Id(), error);
    // Passed on so that a failed read is not mistaken for an empty summary; the provider turns it
    // into unknown flags.
    throw;
  }
}

Task<CoinvaleProvider::Flags> ReadDeprecatedFlags() {
  try {
    co_return co_await PortSeams::CvleRedeemedFlags.Value();
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::CvleRedeemedFlags.Id(), error);
    co_return std::nullopt;
  }
}

CoinvaleProvider::Flags FlagsOf(const ClaimSummaryRows& rows) {
  // Missing rows mean unknown, while an empty list gives an empty set of flags. Two rows, redeemed
  // and not redeemed, become {true, false}.
  if (!rows) return std::nullopt;
  std::vector<bool> flags;
  for (const ClaimSummaryRow& row : *rows) flags.push_back(row.redeemed);
  return flags;
}

// Picks the source in order: the deprecated flags port if no summary port is filled, then a fresh
// read through the core, then the summary port itself when there is no core.
Task<CoinvaleProvider::Flags> ReadRedeemedFlags() {
  if (!PortSeams::CvleClaimSummary.IsFilled()) co_return co_await ReadDeprecatedFlags();
  if (const auto core = CoinvaleAttribution::Core())
    co_return FlagsOf(co_await core->ReadSummaryFreshAsync());
  co_return FlagsOf(co_await ReadClaimSummary());
}

// Same order of sources, but the core may answer from its cache. Without a core there is nothing
// cached, so it falls back to the fresh read.
Task<CoinvaleProvider::Flags> ReadRedeemedFlagsCached() {
  if (!PortSeams::CvleClaimSummary.IsFilled()) co_return co_await ReadDeprecatedFlags();
  if (const auto core = CoinvaleAttribution::Core())
    co_return co_await core->ReadRedeemedFlagsCachedAsync();
  co_return co_await ReadRedeemedFlags();
}

// A coinvale link shown, or clicked lately enough that its confirmation may still come.
bool HasLocalEvidence() {
  const CashLinkProviderEvidence evidence = CashLinkManager::GetProviderEvidence("coinvale");
  if (evidence.Linked) return true;
  if (!evidence.Clicked) return false;
  // A click without a time still counts, as its age cannot be ruled out.
  if (!evidence.LatestClickUtc) return true;
  const DateTime now = CallPort(PortSeams::TimeUtcNow, DateTime::UtcNow());
  // The limit is inclusive: with the 48-hour window, a click 48 hours old still counts and one 49
  // hours old does not.
  return now - *evidence.LatestClickUtc <= CoinvaleProvider::DefaultAutoConfirmWindow;
}

void ComposeAttributionCore() {
  std::shared_ptr<ICvleAcquisitionStore> store;
  try {
    store = PortSeams::CvleAcquisitionStore.Value();
  } catch (const std::exception& error) {
    SeamWarnings::Once(PortSeams::CvleAcquisitionStore.Id(), error);
  }
  const std::shared_ptr<ICashLinkStorage> storage = CashLinkManager::Storage();
  // Covers both a port that threw and one that returned null, so the core is composed with a store
  // either way.
  if (!store) store = std::make_shared<KitCvleAcquisitionStore>(storage);
  CvleAttributionCore::Inputs inputs{
      .readSummary = ReadClaimSummary,
      .adid = [] { return PortSeams::AdjDeviceId.Value(); },
      .identityUsable = [] { return Wiring().identityUsable; },
      .hasLocalEvidence = HasLocalEvidence,
      .accountId = [] { return TemplateCashLinkBootstrap::AccountId(); },
      .utcNow = [] { return CallPort(PortSeams::TimeUtcNow, DateTime::UtcNow()); },
      .store = std::move(store),
      .storage = storage,
      .log = CoinvaleAttribution::LogLine};
  // The core gets these two functions only when the game filled the ports; otherwise they stay
  // empty and no default port stands in for a real source.
  if (PortSeams::CvleOfferIdByDevice.IsFilled())
    inputs.offerIdByDevice = [](std::string deviceId) {
      return PortSeams::CvleOfferIdByDevice.Value(std::move(deviceId));
    };
  if (PortSeams::AdjAttribution.IsFilled())
    inputs.attribution = [] { return PortSeams::AdjAttribution.Value(); };
  CoinvaleAttribution::Compose(CvleAttributionCore::Create(std::move(inputs)));
}

// A new account does its own invalidation; the same one still asks for the acquisition id.
void CheckIdentity() {
  if (const auto core = CoinvaleAttribution::Core(); core && !core->OnIdentityMaybeChanged())
    core->RequestEnsure(false);
}

void Settle(const std::string& account) {
  if (Wiring().settledAccountId == account) return;
  // Stored before the refresh, because OfferAllowed compares this id when eligibility is worked
  // out again.
  Wiring().settledAccountId = account;
  CashLinkManager::RefreshEligibility();
}

void OnSignedIn() {
  // The auth subscription is made through a port that offers no way to unsubscribe, so this can
  // still be called after Detach.
  if (!Wiring().attached) return;
  try {
    RefreshIdentity();
    CoinvaleWiring::AskRestoreAsync(false);
    CheckIdentity();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

}  // namespace

void CoinvaleWiring::Register() {
  TemplateProviderRegistry::Register(
      {.Id = "coinvale",
       .Create = Create,
       .Attach = Attach,
       .OnRemoteConfigReady = RemoteConfigReady,
       .SetLogSink = [](CashLinkLogSink sink) { Wiring().logEvent = sink; },
       .OnResume = TryRestoreIfRedeemed,
       .QaReset =
           [] {
             Wiring().lastRestoreOutcome.reset();
             QaResetAttribution();
             // Settling on an empty account closes the offer until a restore settles again. It
             // comes last because it refreshes eligibility, which should see the cleared
             // attribution.
             Settle("");
           },
       .QaReadout = QaReadout,
       .QaResetAttributionStore = QaResetAttribution,
       .QaRunAttributionResolve = QaRunAttributionResolve});
}

CashLinkProviderPtr CoinvaleWiring::Create(std::function<void()> beforeOpen) {
  // The ports are looked up at each call, not here, so one filled after Create still takes effect.
  // A throwing CvleClaimUrl becomes an empty string, which the provider reports as UrlBuildFailed.
  return std::make_shared<CoinvaleProvider>(CoinvaleProvider::Inputs{
      .isAuthenticated = [] { return CallPort(PortSeams::AuthIsAuthenticated, false); },
      .buildClaimUrl = [] { return CallPort(PortSeams::CvleClaimUrl, std::string()); },
      .isIpLegitimate = ReadIpVerdict,
      .partnerOfferExists = ReadPartnerOffer,
      .getRedeemedFlags = ReadRedeemedFlags,
      .beforeExternalOpen = std::move(beforeOpen),
      .currentCampaignKey = [] { return CurrentExtra(CampaignKeyExtra); },
      .campaignKeyExtraKey = CampaignKeyExtra,
      .getRedeemedFlagsCached = ReadRedeemedFlagsCached,
      .offerAllowed = OfferAllowed,
      .offerHidden = OfferHidden,
      // Read at each use: the sign-in may land before the provider hears of it.
      .isIdentityUsable =
          [] {
            // This also updates the flag that the attribution core reads.
            RefreshIdentity();
            return Wiring().identityUsable;
          },
      .partnerCacheTtl = TimeSpan::FromMinutes(60),
      .cacheEpoch = CashLinkManager::ProviderCacheEpoch,
      .utcNow = [] { return CallPort(PortSeams::TimeUtcNow, DateTime::UtcNow()); },
  });
}

void CoinvaleWiring::Attach(CashLinkProviderPtr provider) {
  if (!provider) throw ArgumentError("provider: a provider is required");
  WiringState& state = Wiring();
  // A second Attach without a Detach between them does nothing, so handlers are not doubled.
  if (state.attached) return;
  state.attached = true;
  RefreshIdentity();
  // Composed before the subscriptions, so that their handlers find the core in place.
  ComposeAttributionCore();
  // One owner holds the manager and consent subscriptions, which lets Detach drop them together.
  state.subscriptions = std::make_unique<Owner>();
  Owner& owner = *state.subscriptions;
  owner.On(CashLinkManager::OnLinkedStateChanged(), [](std::string provider) {
    if (const auto core = CoinvaleAttribution::Core()) core->OnLinkedStateChanged(provider);
  });
  owner.On(CashLinkManager::OnLinkClicked(), [](std::string provider) {
    if (const auto core = CoinvaleAttribution::Core()) core->OnLinkClicked(provider);
  });
  owner.On(CashLinkManager::OnAccountChanged(),
           [](std::string, std::string, CashLinkAccountChangeSource) {
             try {
               RefreshIdentity();
               CheckIdentity();
               AskRestoreAsync(false);
             } catch (const std::exception& error) {
               Log::Exception(error);
             }
           });
  owner.On(CashLinkManager::OnRestoreSettled(),
           [](std::string provider, std::string account, CashLinkRestoreOutcome outcome) {
             const std::string& current = TemplateCashLinkBootstrap::AccountId();
             // Ignores other providers and a restore that finished for an account the player has
             // since left.
             if (provider != "coinvale" || current.empty() || current != account) return;
             Wiring().lastRestoreOutcome = outcome;
             if (Settles(outcome)) Settle(current);
           });
  // Consent is part of OfferAllowed, so a change there can open or close the offer.
  owner.On(ThirdPartyConsent::Changed(), [] { CashLinkManager::RefreshEligibility(); });
  if (!state.authSubscribed) {
    try {
      PortSeams::AuthSubscribe.Value(OnSignedIn);
      // Set only on success, so a later Attach tries again if the port threw. Detach leaves it on,
      // which keeps a new Attach from subscribing the same handler twice.
      state.authSubscribed = true;
    } catch (const std::exception& error) {
      SeamWarnings::Once(PortSeams::AuthSubscribe.Id(), error);
    }
  }
}

void CoinvaleWiring::Detach() {
  WiringState& state = Wiring();
  state.attached = false;
  // An AskRestoreAsync that is still waiting compares this number when it resumes and leaves the
  // state alone if it has changed.
  ++state.session;
  // The handlers go before the core is cleared, so no event reaches it halfway through.
  state.subscriptions.reset();
  CoinvaleAttribution::ClearStaticState();
  state.settledAccountId.clear();
  state.inFlightAccountId.clear();
  state.lastRestoreOutcome.reset();
  state.gateEmitted.clear();
  state.logEvent = nullptr;
  state.identityUsable = true;
  ConsentProbeForTests = nullptr;
}

// The identity may have come before the provider was attached, so both look at it again.
void CoinvaleWiring::RemoteConfigReady() {
  RefreshIdentity();
  AskRestoreAsync(false);
}

// Despite the name, this does not look at redemption itself. It asks again on resume, and the
// request is dropped if the account is already settled or in flight.
void CoinvaleWiring::TryRestoreIfRedeemed() {
  RefreshIdentity();
  AskRestoreAsync(false);
}

std::string CoinvaleWiring::CurrentExtra(const std::string& key) {
  // Parsed anew at each call, so a config that arrives later is seen. The local variable holds the
  // config while the block is read.
  const CashLinkConfigPtr config =
      CashLinkConfig::Parse(TemplateCashLinkBootstrap::CurrentConfigJson().value_or(""));
  const ProviderConfigSnapshot* block = config->GetProvider("coinvale");
  return block ? block->GetExtra(key) : std::string();
}

// Needs consent, a signed-in account and a settled restore for that same account. After a switch
// from A to B it is false until B settles. The provider reports a false from here as
// RestorePending.
bool CoinvaleWiring::OfferAllowed() {
  const bool consent =
      ConsentProbeForTests ? ConsentProbeForTests() : ThirdPartyConsent::IsAllowed();
  const std::string& account = TemplateCashLinkBootstrap::AccountId();
  return consent && !account.empty() && Wiring().settledAccountId == account;
}

bool CoinvaleWiring::OfferHidden() {
  const CashLinkConfigPtr config =
      CashLinkConfig::Parse(TemplateCashLinkBootstrap::CurrentConfigJson().value_or(""));
  const ProviderConfigSnapshot* block = config->GetProvider("coinvale");
  // Hiding is opt-in: without a coinvale block, or without the flag in it, the offer stays visible
  // whatever the acquisition source.
  if (!block || !block->GetFlag(HideForAcquiredFlag, false)) return false;
  const std::string source = CoinvaleAttribution::AcquisitionSource();
  return source == CvleAttributionCore::SourceLabel || source == CvleAttributionCore::SourceServer;
}

// Works only on its arguments. With current "B", settled "A" and nothing in flight it says yes;
// once "B" is in flight it says no. The config is parsed last, only if the cheaper tests pass.
bool CoinvaleWiring::ShouldAskRestore(bool authenticated,
                                      const std::optional<std::string>& configJson,
                                      const std::string& current, const std::string& settled,
                                      const std::string& inFlight) {
  return authenticated && !current.empty() && current != settled && current != inFlight &&
         CashLinkConfig::Parse(configJson.value_or(""))->GetProvider("coinvale") != nullptr;
}

// Depends on the order of the enum: outcomes declared before Busy settle the account, while Busy
// and those after it leave it open for another try. Place new outcomes with that in mind.
bool CoinvaleWiring::Settles(CashLinkRestoreOutcome outcome) {
  return static_cast<int>(outcome) < static_cast<int>(CashLinkRestoreOutcome::Busy);
}

// Gives nullopt when nothing was asked. The bypass skips the ShouldAskRestore test, but not the
// need to be attached.
Task<std::optional<CashLinkRestoreOutcome>> CoinvaleWiring::AskRestoreAsync(bool bypass) {
  WiringState& state = Wiring();
  if (!state.attached) co_return std::nullopt;
  // A copy, because the current account may change during the await and is compared with this one
  // afterwards.
  const std::string account = TemplateCashLinkBootstrap::AccountId();
  if (!bypass && !ShouldAskRestore(CallPort(PortSeams::AuthIsAuthenticated, false),
                                   TemplateCashLinkBootstrap::CurrentConfigJson(), account,
                                   state.settledAccountId, state.inFlightAccountId))
    co_return std::nullopt;
  // Set before the await, so that another trigger for the same account meanwhile is turned down.
  state.inFlightAccountId = account;
  const int session = state.session;
  CashLinkRestoreOutcome outcome = CashLinkRestoreOutcome::Failed;
  try {
    outcome = co_await CashLinkManager::RestoreLinkedStateWithOutcomeAsync("coinvale");
  } catch (const std::exception&) {
    outcome = CashLinkRestoreOutcome::Failed;
  }
  // Detach ran during the await and has already cleared the state, so only the outcome is
  // returned.
  if (Wiring().session != session) co_return outcome;
  // If "B" was asked for while "A" was waiting, the end of "A" must not clear the mark of "B".
  if (Wiring().inFlightAccountId == account) Wiring().inFlightAccountId.clear();
  Wiring().lastRestoreOutcome = outcome;
  // A result for an account that is no longer current must not open the offer for the new one.
  if (Settles(outcome) && account == TemplateCashLinkBootstrap::AccountId()) Settle(account);
  co_return outcome;
}

void CoinvaleWiring::QaResetAttribution() {
  if (const auto core = CoinvaleAttribution::Core()) core->ResetForQa();
}

Task<> CoinvaleWiring::QaRunAttributionResolve() {
  const auto core = CoinvaleAttribution::Core();
  if (!core) co_return;
  // The acquisition request is awaited first, so the progress lookup starts after it has finished.
  co_await core->RequestEnsure(false);
  co_await CoinvaleAttribution::GetProgressOfferIdAsync();
}

void CoinvaleWiring::EmitGateOnce(const std::string& result, const std::string& detail) {
  WiringState& state = Wiring();
  // Only the result is the key: after one ip_refused, another with a different type is not sent
  // until Detach clears the set.
  if (!state.gateEmitted.insert(result).second) return;
  try {
    // A sink that throws is ignored, so logging cannot change the outcome of the gate being
    // reported. The detail is cut to 40 characters.
    if (state.logEvent)
      state.logEvent(
          CashLinkAnalyticsEvents::Gate,
          {{"provider", "coinvale"}, {"result", result}, {"detail", detail.substr(0, 40)}});
  } catch (const std::exception&) {
  }
}

// Builds a short text of the current state with "none" for what is missing. The account id is cut
// to its first 8 characters, so "abcdefghij" shows as "abcdefgh".
std::string CoinvaleWiring::QaReadout() {
  const WiringState& state = Wiring();
  const std::string settled =
      state.settledAccountId.empty() ? "none" : state.settledAccountId.substr(0, 8);
  std::string gates;
  // The set is sorted, so the gates come out in alphabetical order and not in the order they
  // occurred, for example "ip_refused,partner_false".
  for (const std::string& gate : state.gateEmitted) gates += (gates.empty() ? "" : ",") + gate;
  const auto core = CoinvaleAttribution::Core();
  const auto [entry, entrySource] =
      core ? core->EntryForQa() : std::pair<std::optional<Guid>, std::string>{std::nullopt, "none"};
  const std::string acquisition = CoinvaleAttribution::AcquisitionOfferId();
  return fmt::format(
      "restore: settled={} last={}\nattribution: entry={}({}) acquisition={}({}) gate={}", settled,
      state.lastRestoreOutcome ? OutcomeName(*state.lastRestoreOutcome) : "none",
      entry ? entry->ToString() : "none", entrySource, acquisition.empty() ? "none" : acquisition,
      CoinvaleAttribution::AcquisitionSource(), gates.empty() ? "none" : gates);
}

}  // namespace pondero
