/*
 * Asks providers whether a link is done, stores the marks and pays the reward when it is due.
 * TriggerCheckAsync confirms, with retries if wanted, and RestoreLinkedStateAsync restores without
 * paying; both end in CheckOnceAsync. They share three tables under _gate: the keys in flight, the
 * backoffs that can be cancelled, and the runs deferred while a hold is on. Each run fixes scope
 * and account at its start and compares them after every wait, so that an answer is not booked to
 * another player or scope. RerunDeferred later starts the deferred runs again.
 */
#include "game/cashlink/engine/confirmation_engine.h"

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "game/cashlink/rules/selection_policy.h"

namespace pondero {
namespace {

Task<> RealDelay(TimeSpan span, CancellationToken token) {
  // The cast comes before the division to keep fractions: one and a half times kTicksPerSecond
  // gives 1.5 seconds.
  return DelayRealtime(static_cast<double>(span.Ticks()) / TimeSpan::kTicksPerSecond, token);
}

CashLinkRestoreOutcome RestoreOutcomeOf(CheckOutcome outcome) {
  switch (outcome) {
    case CheckOutcome::NotCompleted:
      return CashLinkRestoreOutcome::NotLinked;
    case CheckOutcome::Confirmed:
      return CashLinkRestoreOutcome::Restored;
    case CheckOutcome::AccountDrifted:
      return CashLinkRestoreOutcome::AccountDrifted;
    case CheckOutcome::Refused:
      return CashLinkRestoreOutcome::Refused;
    case CheckOutcome::Held:
      return CashLinkRestoreOutcome::Held;
    // The restore outcomes have no word for a changed scope, so it counts as Failed, as does an
    // unknown answer.
    case CheckOutcome::ScopeDrifted:
    case CheckOutcome::Unknown:
      return CashLinkRestoreOutcome::Failed;
  }
  return CashLinkRestoreOutcome::Failed;
}

}  // namespace

std::string_view OutcomeName(CashLinkRestoreOutcome outcome) {
  // Indexed by the enum's value, so the names must stay in the order of the enumerators, and a new
  // outcome needs its name at the same place.
  constexpr std::string_view kNames[] = {"Restored",      "AlreadyLinked",  "NotLinked",
                                         "ClickRecorded", "Busy",           "Failed",
                                         "Refused",       "AccountDrifted", "Held"};
  return kNames[static_cast<int>(outcome)];
}

// Only the store is required. With no delay function real time is used, and with no delays the
// policy's defaults. With no account source drift is never found, and with no hold function
// nothing is held.
CashLinkConfirmationEngine::CashLinkConfirmationEngine(
    std::shared_ptr<CashLinkStateStore> store, DelayFn delay, GrantFn grantReward, LogFn logEvent,
    std::optional<std::vector<TimeSpan>> retryDelays, std::function<std::string()> accountId,
    std::function<bool()> hold)
    : _store(std::move(store)),
      _delay(delay ? std::move(delay) : DelayFn(RealDelay)),
      _grantReward(std::move(grantReward)),
      _logEvent(std::move(logEvent)),
      _retryDelays(retryDelays.value_or(ConfirmationPolicy::DefaultDelays())),
      _accountId(std::move(accountId)),
      _hold(std::move(hold)) {
  if (!_store) throw ArgumentError("store: a state store is required");
}

std::string CashLinkConfirmationEngine::LiveAccount() const {
  if (!_accountId) return {};
  try {
    return _accountId();
  } catch (const std::exception&) {
    return {};
  }
}

bool CashLinkConfirmationEngine::AccountDrifted(const std::string& latched) const {
  // A source that throws reads as an empty account, so a run begun for A then counts as drifted
  // and writes nothing.
  return _accountId && LiveAccount() != latched;
}

bool CashLinkConfirmationEngine::IsHeld() const {
  if (!_hold) return false;
  try {
    return _hold();
  } catch (const std::exception&) {
    // A hold that cannot be read counts as no hold, and the check goes on.
    return false;
  }
}

// Outcomes that another try in the same run would not mend. NotCompleted and Unknown are missing
// because they are worth a retry, and callers treat Confirmed on its own.
bool CashLinkConfirmationEngine::EndsTheRun(CheckOutcome outcome) {
  return outcome == CheckOutcome::ScopeDrifted || outcome == CheckOutcome::AccountDrifted ||
         outcome == CheckOutcome::Refused || outcome == CheckOutcome::Held;
}

void CashLinkConfirmationEngine::Defer(const DeferredRun& run) {
  bool added = false;
  {
    const std::lock_guard lock(_gate);
    added = _deferred.insert(run).second;
  }
  // Raised after the lock is released, because a listener may call DeferredRuns, which takes it
  // again. A run that was already in the set raises nothing.
  if (added) DeferredChanged();
}

void CashLinkConfirmationEngine::ClearDeferred(const DeferredRun& run) {
  bool removed = false;
  {
    const std::lock_guard lock(_gate);
    removed = _deferred.erase(run) > 0;
  }
  if (removed) DeferredChanged();
}

std::vector<DeferredRun> CashLinkConfirmationEngine::DeferredRuns() {
  const std::lock_guard lock(_gate);
  return {_deferred.begin(), _deferred.end()};
}

bool CashLinkConfirmationEngine::HasDeferredRuns() {
  const std::lock_guard lock(_gate);
  return !_deferred.empty();
}

// Confirm and restore use the same key, so there is at most one of them at a time for a provider
// and account.
bool CashLinkConfirmationEngine::TakeFlight(const std::string& key) {
  const std::lock_guard lock(_gate);
  return _inFlight.insert(key).second;
}

void CashLinkConfirmationEngine::EndFlight(const std::string& key) {
  const std::lock_guard lock(_gate);
  _inFlight.erase(key);
}

Task<CheckOutcome> CashLinkConfirmationEngine::CheckOnceAsync(CashLinkProviderPtr provider,
                                                              const ProviderConfigSnapshot* config,
                                                              std::string scope,
                                                              std::string account, bool grant,
                                                              ReadPurpose purpose) {
  CompletionCheckResult result = CompletionCheckResult::UnknownResult();
  try {
    result = purpose == ReadPurpose::Restore
                 ? co_await provider->CheckCompletedForRestoreAsync(config)
                 : co_await provider->CheckCompletedAsync(config);
  } catch (const std::exception&) {
    // A provider that throws counts as unknown, which a run with retries may ask again.
    result = CompletionCheckResult::UnknownResult();
  }
  if (result.Refused) co_return CheckOutcome::Refused;
  // Tested right after the await and before the answer is used: if the player changed meanwhile,
  // the answer may be about somebody else.
  if (AccountDrifted(account)) co_return CheckOutcome::AccountDrifted;
  if (result.Unknown) co_return CheckOutcome::Unknown;
  if (!result.Completed) co_return CheckOutcome::NotCompleted;
  const std::string id = provider->Id();
  // The scope may have moved on during the await, and marks under the old one would not describe
  // the link just reported.
  if (provider->CompletionScope() != scope) co_return CheckOutcome::ScopeDrifted;
  if (IsHeld()) {
    // The link is done but nothing is written while the hold lasts; the rerun asks the provider
    // again. The restore flag goes along, so a restore does not come back as a run that pays.
    Defer({id, account, purpose == ReadPurpose::Restore});
    co_return CheckOutcome::Held;
  }
  // Must be read before the mark is set below, or it would be true every time and no reward would
  // be paid.
  const bool alreadyGranted = _store->IsRewardGranted(id, scope, account);
  // Both marks are written before the payment and nothing is flushed in between, so the link, the
  // bulbs and their record reach the disk together (the wallet keeps its bulbs in the same store):
  // a kill can neither lose the reward nor pay it twice.
  _store->SetLinked(id, scope, account, false);
  // Set for a restore too, so a later confirmation in this scope pays nothing.
  _store->SetRewardGranted(id, scope, account, false);
  // A first confirmation with a LinkReward of 50 pays 50. After an unlink the reward mark is still
  // there, so linking again gives false here and pays nothing.
  const bool pays = grant && !alreadyGranted;
  const int reward = config ? config->LinkReward : 0;
  if (pays && reward >= 1 && _grantReward) _grantReward(reward);
  _store->Save();
  if (_logEvent) {
    // Goes by the right to the reward and not by its size: a first confirmation with a reward of 0
    // is still a LinkSuccess.
    _logEvent(pays ? CashLinkAnalyticsEvents::LinkSuccess : CashLinkAnalyticsEvents::LinkRestored,
              {{"provider", id}});
  }
  // Raised after Save, so listeners find the new state already stored.
  LinkedStateChanged(id);
  co_return CheckOutcome::Confirmed;
}

// True means that the link stands now. False can also mean that the run was held or that another
// one has the key, so it does not prove that the player is not linked.
Task<bool> CashLinkConfirmationEngine::TriggerCheckAsync(CashLinkProviderPtr provider,
                                                         const ProviderConfigSnapshot* config,
                                                         bool withRetries,
                                                         std::optional<std::string> accountId) {
  if (!provider || !config) co_return false;
  const std::string scope = provider->CompletionScope();
  const std::string account = accountId ? *accountId : LiveAccount();
  const std::string id = provider->Id();
  if (_store->IsLinked(id, scope, account)) co_return true;
  if (IsHeld()) {
    Defer({id, account, false});
    co_return false;
  }
  const std::string key = FlightKey(id, account);
  if (!TakeFlight(key)) co_return false;
  CancellationSource source;
  int64_t run = 0;
  {
    const std::lock_guard lock(_gate);
    // The number tells this run's backoff entry from one that a later run puts under the same key.
    run = ++_runs;
    _pendingBackoff.insert_or_assign(key, Backoff{run, source});
  }
  const ScopeExit end([this, key, run] {
    // EndFlight takes _gate itself, so it must come before the lock below. In between, a new run
    // may take the key: if run 7 is ending and run 8 has replaced the entry, the numbers differ
    // and 8's entry stays.
    EndFlight(key);
    const std::lock_guard lock(_gate);
    const auto found = _pendingBackoff.find(key);
    if (found != _pendingBackoff.end() && found->second.run == run) _pendingBackoff.erase(found);
  });
  co_return co_await RunChecksAsync(provider, config, withRetries, scope, account, source.Token());
}

Task<bool> CashLinkConfirmationEngine::RunChecksAsync(CashLinkProviderPtr provider,
                                                      const ProviderConfigSnapshot* config,
                                                      bool withRetries, std::string scope,
                                                      std::string account,
                                                      CancellationToken token) {
  const CheckOutcome first =
      co_await CheckOnceAsync(provider, config, scope, account, true, ReadPurpose::Confirm);
  if (first == CheckOutcome::Confirmed) co_return true;
  if (!withRetries || EndsTheRun(first)) co_return false;
  // The first check is already done, so attempt 0 is the wait before the second. If the policy has
  // delays for attempts 0 and 1 only, the provider is asked three times at most.
  for (int attempt = 0;; ++attempt) {
    const std::optional<TimeSpan> delay = ConfirmationPolicy::NextDelay(_retryDelays, attempt);
    if (!delay) co_return false;
    try {
      co_await _delay(*delay, token);
    } catch (const CancelledError&) {
      co_return false;
    }
    // A delay function passed in from outside may return on cancellation without throwing, so the
    // token is tested as well.
    if (token.IsCancelled()) co_return false;
    // The wait can be long; a run whose scope or account has changed stops before it asks the
    // provider again.
    if (provider->CompletionScope() != scope || AccountDrifted(account)) co_return false;
    if (IsHeld()) {
      Defer({provider->Id(), account, false});
      co_return false;
    }
    const CheckOutcome outcome =
        co_await CheckOnceAsync(provider, config, scope, account, true, ReadPurpose::Confirm);
    if (EndsTheRun(outcome)) co_return false;
    if (outcome == CheckOutcome::Confirmed) co_return true;
  }
}

Task<bool> CashLinkConfirmationEngine::OnAppResumedAsync(CashLinkProviderPtr provider,
                                                         const ProviderConfigSnapshot* config,
                                                         std::optional<std::string> accountId) {
  if (!provider) co_return false;
  const std::string account = accountId ? *accountId : LiveAccount();
  std::optional<CancellationSource> waiting;
  {
    const std::lock_guard lock(_gate);
    const auto found = _pendingBackoff.find(FlightKey(provider->Id(), account));
    // Only copied under the lock and cancelled outside it, since cancelling may wake the waiting
    // run, whose cleanup needs _gate.
    if (found != _pendingBackoff.end()) waiting = found->second.source;
  }
  if (waiting) waiting->Cancel();
  co_await NextFrame();  // so that the cancelled run can end and free its key
  // One check without retries. If the older run was in the middle of a check and not waiting, it
  // still has the key and this call returns false.
  co_return co_await TriggerCheckAsync(provider, config, false, account);
}

Task<CashLinkRestoreOutcome> CashLinkConfirmationEngine::RestoreLinkedStateAsync(
    CashLinkProviderPtr provider, const ProviderConfigSnapshot* config,
    std::optional<std::string> accountId) {
  if (!provider || !config) co_return CashLinkRestoreOutcome::Refused;
  const std::string account = accountId ? *accountId : LiveAccount();
  const CashLinkRestoreOutcome outcome = co_await RestoreOnceAsync(provider, config, account);
  // Busy and Held settle nothing: another run is at work, or this one will be repeated. Every
  // other outcome is announced, failures included.
  if (outcome != CashLinkRestoreOutcome::Busy && outcome != CashLinkRestoreOutcome::Held)
    RestoreSettled(provider->Id(), account, outcome);
  co_return outcome;
}

Task<CashLinkRestoreOutcome> CashLinkConfirmationEngine::RestoreOnceAsync(
    CashLinkProviderPtr provider, const ProviderConfigSnapshot* config, std::string account) {
  try {
    const std::string scope = provider->CompletionScope();
    const std::string id = provider->Id();
    if (_store->IsLinked(id, scope, account)) co_return CashLinkRestoreOutcome::AlreadyLinked;
    // A recorded click belongs to the confirming run, which may pay. Restoring here would set the
    // reward mark without payment, and the player would lose the reward.
    if (_store->WasLinkClicked(id, scope, account)) co_return CashLinkRestoreOutcome::ClickRecorded;
    if (IsHeld()) {
      Defer({id, account, true});
      co_return CashLinkRestoreOutcome::Held;
    }
    const std::string key = FlightKey(id, account);
    if (!TakeFlight(key)) co_return CashLinkRestoreOutcome::Busy;
    // No backoff entry is made, as a restore asks once and has no wait to cancel.
    const ScopeExit end([this, key] { EndFlight(key); });
    co_return RestoreOutcomeOf(
        co_await CheckOnceAsync(provider, config, scope, account, false, ReadPurpose::Restore));
  } catch (const std::exception&) {
    co_return CashLinkRestoreOutcome::Failed;
  }
}

// Ends waits only. A check already with the provider gets no token and may still confirm.
void CashLinkConfirmationEngine::CancelPending(const std::string& providerId) {
  std::vector<CancellationSource> sources;
  {
    const std::lock_guard lock(_gate);
    for (const auto& [key, backoff] : _pendingBackoff) {
      // The newline closes the id, so cancelling "abc" does not touch the runs of "abcd".
      if (key.starts_with(providerId + "\n")) sources.push_back(backoff.source);
    }
  }
  for (const CancellationSource& source : sources) source.Cancel();
}

void CashLinkConfirmationEngine::CancelAllPending() {
  std::vector<CancellationSource> sources;
  {
    const std::lock_guard lock(_gate);
    for (const auto& [key, backoff] : _pendingBackoff) sources.push_back(backoff.source);
  }
  for (const CancellationSource& source : sources) source.Cancel();
}

void CashLinkConfirmationEngine::RerunDeferred(const std::string& currentAccount,
                                               const Resolver& resolve) {
  // Collected first, because ClearDeferred takes the lock and changes the set.
  std::vector<DeferredRun> collected;
  {
    const std::lock_guard lock(_gate);
    for (const DeferredRun& run : _deferred) {
      if (run.accountId == currentAccount) collected.push_back(run);
    }
  }
  // While the hold lasts all runs stay deferred, and the poll can try again.
  if (collected.empty() || IsHeld()) return;
  for (const DeferredRun& run : collected) {
    bool flying = false;
    {
      const std::lock_guard lock(_gate);
      flying = _inFlight.contains(FlightKey(run.providerId, run.accountId));
    }
    // Left in the set for a later pass, since a start now would find the key taken and be lost.
    if (flying) continue;
    // Cleared before the restart: if the hold is back, the new run defers itself again, and
    // clearing afterwards would erase that entry.
    ClearDeferred(run);
    const auto [provider, config] = resolve(run.providerId);
    // The run is already cleared, so one without a provider or block is dropped for good.
    if (!provider || !config) continue;
    // A restore stays a restore and pays nothing; a confirmation comes back with its full set of
    // retries.
    if (run.restore) {
      RestoreLinkedStateAsync(provider, config, run.accountId);
    } else {
      TriggerCheckAsync(provider, config, true, run.accountId);
    }
  }
}

}  // namespace pondero
