/*
 * Reads one provider's stored link state and clears it on a vendor's notice or for QA. The two
 * reads go through ReadTarget and answer with an empty value when there is nothing to read or
 * something throws. State looks at the provider's present scope alone, while evidence gathers
 * whatever was written under other scopes too. Both clearing methods raise eligibility last, after
 * the store has changed.
 */
#include <algorithm>

#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/engine/manager_state.h"
#include "game/cashlink/state/cash_link_keys.h"

namespace pondero {
using namespace cash_link;  // NOLINT(google-build-using-namespace)
namespace {

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

// Lists the scopes to search, each once. The present scope is in the list even if nothing was
// written under it yet. The last lookup is made just for the account that the store names as
// legacy owner, so that no other account takes over that evidence.
std::vector<std::string> EvidenceScopes(const CashLinkProviderPtr& provider,
                                        const std::string& account) {
  CashLinkStateStore& store = *State().store;
  std::vector<std::string> scopes{""};
  AddOnce(scopes, ScopeOf(provider));
  for (const std::string& scope : store.WrittenScopes(provider->Id(), account))
    AddOnce(scopes, scope);
  if (!account.empty() && store.IsLegacyOwner(account)) {
    for (const std::string& scope : store.WrittenScopes(provider->Id(), "")) AddOnce(scopes, scope);
  }
  return scopes;
}

// The provider and the account to read for, or none when nothing can be said.
std::optional<std::pair<CashLinkProviderPtr, std::string>> ReadTarget(const std::string& id) {
  if (!State().initialized || id.empty()) return std::nullopt;
  const CashLinkProviderPtr provider = FindProvider(id);
  if (!provider) return std::nullopt;
  const std::string account = ReadAccountId();
  // In account mode a missing account means the records cannot be tied to a player, so nothing is
  // read. Outside it an empty account is a normal key.
  if (IsAccountMode() && account.empty()) return std::nullopt;
  return std::pair{provider, account};
}

}  // namespace

// Since every failure gives the default state, a caller cannot tell an unknown provider from one
// with no records.
CashLinkProviderState CashLinkManager::GetProviderState(const std::string& providerId) {
  try {
    const auto target = ReadTarget(providerId);
    if (!target) return {};
    const auto& [provider, account] = *target;
    CashLinkStateStore& store = *State().store;
    const std::string scope = ScopeOf(provider);
    return {.Linked = store.IsLinked(providerId, scope, account),
            .Clicked = store.WasLinkClicked(providerId, scope, account),
            .RewardGranted = store.IsRewardGranted(providerId, scope, account),
            .ClickedAtUtc = store.ClickedAtUtc(providerId, scope, account),
            .Scope = scope};
  } catch (const std::exception&) {
    return {};
  }
}

CashLinkProviderEvidence CashLinkManager::GetProviderEvidence(const std::string& providerId) {
  try {
    const auto target = ReadTarget(providerId);
    if (!target) return {};
    const auto& [provider, account] = *target;
    CashLinkStateStore& store = *State().store;
    CashLinkProviderEvidence evidence;
    bool undated = false;
    for (const std::string& scope : EvidenceScopes(provider, account)) {
      evidence.Linked |= store.IsLinked(providerId, scope, account);
      // A scope without a click must not count as undated, so it is left before its time is read.
      if (!store.WasLinkClicked(providerId, scope, account)) continue;
      evidence.Clicked = true;
      const std::optional<DateTime> at = store.ClickedAtUtc(providerId, scope, account);
      if (!at) undated = true;
      if (at && (!evidence.LatestClickUtc || *at > *evidence.LatestClickUtc))
        evidence.LatestClickUtc = at;
    }
    // One click without a time makes the latest unknowable, as it may be the newest. With clicks
    // at 10:00, at no known time and at 12:00, the loop ends holding 12:00 and this line drops it,
    // while Clicked stays true.
    if (undated) evidence.LatestClickUtc.reset();
    return evidence;
  } catch (const std::exception&) {
    return {};
  }
}

std::string CashLinkManager::CompletionScopeOf(const std::string& providerId) {
  if (!State().initialized) return {};
  return ScopeOf(FindProvider(providerId));
}

// Link and click are cleared together: a click left without its link is just what the automatic
// check looks for, and the next resume would ask the provider again.
void CashLinkManager::NotifyVendorUnlinked(const std::string& providerId) {
  if (!State().initialized) return;
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  const CashLinkProviderPtr provider = FindProvider(providerId);
  if (!provider || (IsAccountMode() && account.empty())) return;
  const std::string scope = ScopeOf(provider);
  // With no stored link there is nothing to undo, so a repeated notice sends no second event.
  if (!State().store->IsLinked(providerId, scope, account)) return;
  // The reward mark stays, so that a relink pays nothing again.
  State().store->ClearLinkAndClick(providerId, scope, account);
  SendCashEvent(CashLinkAnalyticsEvents::Unlinked, {{"provider", providerId}});
  RaiseEligibility();
}

void CashLinkManager::ResetProviderStateForQa(const std::string& providerId) {
  if (!State().initialized || providerId.empty()) return;
  // Uses the account the manager already holds and does not read or compare it anew.
  const std::string account = State().currentAccount;
  const std::string segment = AccountKeySegment(account);
  CashLinkStateStore& store = *State().store;
  std::vector<std::string> scopes{""};
  // An id with no registered provider can still be reset, through the scopes the store has on
  // record.
  if (const CashLinkProviderPtr provider = FindProvider(providerId))
    AddOnce(scopes, ScopeOf(provider));
  for (const std::string& scope : store.WrittenScopes(providerId, "")) AddOnce(scopes, scope);
  if (!account.empty()) {
    for (const std::string& scope : store.WrittenScopes(providerId, account))
      AddOnce(scopes, scope);
  }
  std::vector<std::string> keys;
  // Builds each key of the provider group for every pair of scope and account segment. Two scopes
  // and two segments give up to four keys a row; Expand may give none, and repeats are dropped.
  for (const CashLinkKeyInfo& row : CashLinkKeys::Module()) {
    if (row.QaResetGroup != CashLinkQaResetGroups::Provider) continue;
    for (const std::string& scope : scopes) {
      for (const std::string& seg : {std::string(), segment}) {
        if (const auto key = CashLinkKeys::Expand(row, providerId, scope, seg)) AddOnce(keys, *key);
      }
    }
  }
  store.DeleteKeys(keys);
  // A retry still waiting could otherwise confirm the link and write back the marks just deleted.
  // This and the loop below reach the provider's runs for all accounts, not just the current one.
  State().engine->CancelPending(providerId);
  // DeferredRuns returns a copy, so ClearDeferred may erase from the set during the loop.
  for (const DeferredRun& run : State().engine->DeferredRuns()) {
    if (run.providerId == providerId) State().engine->ClearDeferred(run);
  }
  RaiseEligibility();
}

}  // namespace pondero
