/*
 * Takes up unfinished confirmations without the player asking: after sign-in, when the game
 * returns to the front, on request and on the periodic poll. The entry points settle the current
 * account with CompareAccount, sweep the providers for clicks that are not yet links, and then
 * hand the deferred runs back to the engine. In account mode a resume also queues a second look at
 * the account for a later pump. The explicit restore stands apart: it asks about one provider and
 * reports the outcome.
 */
#include "engine/base/log.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/engine/cash_link_runner.h"
#include "game/cashlink/engine/manager_state.h"

namespace pondero {
namespace cash_link {
namespace {

// Whether a recorded click that is not yet a link is checked without the player asking.
bool ShouldAutoConfirm(const CashLinkProviderPtr& provider, const std::string& scope,
                       const std::string& account, DateTime now) {
  CashLinkStateStore& store = *State().store;
  const std::string id = provider->Id();
  if (!store.WasLinkClicked(id, scope, account) || store.IsLinked(id, scope, account)) return false;
  std::optional<DateTime> clickedAt = store.ClickedAtUtc(id, scope, account);
  if (!clickedAt) {
    // A click from before times were kept: the window starts now.
    clickedAt = now;
    // A failed write does not stop this check, which goes on with the local time. Until a stamp is
    // stored, the window starts again at each pass.
    try {
      store.StampClick(id, scope, account, now);
    } catch (const std::exception&) {
    }
  }
  const std::optional<TimeSpan> window = provider->AutoConfirmWindow();
  // No window means no age limit, and the limit itself still counts: with a window of 24 hours, a
  // click exactly 24 hours old is checked and an older one is not.
  return !window || now - *clickedAt <= *window;
}

// Goes through OnAppResumedAsync, which first cancels a retry that is waiting, so the player's
// return is answered now and not at the end of a long delay.
void SweepAutoConfirmOnResume(const std::string& account) {
  const CashLinkConfigPtr config = Config();
  // Read once, so that all providers are measured against the same moment.
  const DateTime now = Environment().UtcNow();
  for (const CashLinkProviderPtr& provider : State().providers) {
    if (ShouldAutoConfirm(provider, ScopeOf(provider), account, now))
      State().engine->OnAppResumedAsync(provider, BlockOf(config, provider->Id()), account);
  }
}

void RerunDeferredRuns() {
  if (!State().initialized) return;
  // A deferred run holds ids only, so provider and block are looked up at the time of the rerun. A
  // null for either makes the engine drop the run.
  State().engine->RerunDeferred(State().currentAccount, [](const std::string& id) {
    const CashLinkProviderPtr provider = FindProvider(id);
    return std::pair{provider, provider ? BlockOf(Config(), id) : nullptr};
  });
  // The rerun may have emptied the set or left runs in it, so whether the poll is still needed is
  // decided again.
  UpdateDeferredPoll();
}

void RecheckAccountAfterResume(const std::string& swept) {
  if (!State().initialized) return;
  State().inResumeRecheck = true;
  std::string account;
  try {
    account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  } catch (...) {
    // The flag must come down on a throw as well, or later account comparisons would still pass
    // for part of this recheck.
    State().inResumeRecheck = false;
    throw;
  }
  State().inResumeRecheck = false;
  // Sweeps only if the account changed since the resume: swept as A and now B, B's clicks are
  // checked; still A, they are not checked twice.
  if (!account.empty() && account != swept && Environment().IsAuthenticated())
    SweepAutoConfirmOnResume(account);
  // The debt is cleared as it is read, so it leads to one rerun, and that comes after the sweep.
  if (std::exchange(State().rerunOwedByRecheck, false)) RerunDeferredRunsAfterChange();
}

}  // namespace

// Keeps the poll going only while a deferred run belongs to the current account. Runs of other
// accounts stay in the set but cause no ticks, because RerunDeferred would pass over them anyway.
void UpdateDeferredPoll() {
  const auto& engine = State().engine;
  if (!engine) return CashLinkRunner::SetPeriodic(nullptr);
  bool mine = false;
  for (const DeferredRun& run : engine->DeferredRuns())
    mine |= run.accountId == State().currentAccount;
  CashLinkRunner::SetPeriodic(mine ? std::function<void()>(RerunDeferredRuns) : nullptr);
}

// A failed rerun is logged and goes no further, so that the account change which led here can
// carry on.
void RerunDeferredRunsAfterChange() {
  try {
    RerunDeferredRuns();
  } catch (const std::exception& error) {
    Log::Warning(
        "[CashLink] re-running the deferred confirmations after an account change "
        "failed: {}",
        error.what());
  }
}

void OnAuthenticated(const std::string& account) {
  if (!State().initialized) return;
  ++State().epoch;
  // Raised before the account guard, so listeners hear of the sign-in even when no account is
  // known yet.
  State().eligibility();
  if (IsAccountMode() && account.empty()) return;
  const CashLinkConfigPtr config = Config();
  const DateTime now = Environment().UtcNow();
  for (const CashLinkProviderPtr& provider : State().providers) {
    if (ShouldAutoConfirm(provider, ScopeOf(provider), account, now))
      State().engine->TriggerCheckAsync(provider, BlockOf(config, provider->Id()), false, account);
  }
  // Comes after the sweep; a deferred run whose provider and account are still being checked is
  // skipped and stays for a later pass.
  RerunDeferredRuns();
}

void OnAuthenticatedCallback() {
  // Initialization is tested when the action runs, not when it is posted, because the manager may
  // have shut down in between.
  CashLinkRunner::Post([] {
    if (State().initialized)
      OnAuthenticated(CompareAccount(CashLinkAccountChangeSource::EntryPoint));
  });
}

}  // namespace cash_link

using namespace cash_link;  // NOLINT(google-build-using-namespace)

void CashLinkManager::NotifyAppResumed() {
  if (!State().initialized) return;
  const std::string swept = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  ++State().epoch;
  State().sessionStartUtc = Environment().UtcNow();
  // Queued before the guards below, so the account is looked at again even if the player does not
  // count as signed in at this moment.
  if (IsAccountMode()) CashLinkRunner::Defer([swept] { RecheckAccountAfterResume(swept); });
  if (!Environment().IsAuthenticated()) return;
  if (IsAccountMode() && swept.empty()) return;
  SweepAutoConfirmOnResume(swept);
  RerunDeferredRuns();
}

void CashLinkManager::RecheckPendingLinks() {
  if (!State().initialized || !Environment().IsAuthenticated()) return;
  OnAuthenticated(CompareAccount(CashLinkAccountChangeSource::EntryPoint));
}

Task<CashLinkRestoreOutcome> CashLinkManager::RestoreLinkedStateWithOutcomeAsync(
    std::string providerId) {
  if (!State().initialized) co_return CashLinkRestoreOutcome::Refused;
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  const CashLinkProviderPtr provider = FindProvider(providerId);
  const ProviderConfigSnapshot* block = BlockOf(Config(), providerId);
  // Refused here means the provider was never asked; a throw while asking gives Failed instead.
  if (!provider || !Environment().IsAuthenticated() || (IsAccountMode() && account.empty()) ||
      !block)
    co_return CashLinkRestoreOutcome::Refused;
  try {
    co_return co_await State().engine->RestoreLinkedStateAsync(provider, block, account);
  } catch (const std::exception&) {
    co_return CashLinkRestoreOutcome::Failed;
  }
}

// Folds the outcome to whether the link stands now. Busy, Held and ClickRecorded give false,
// although a link may still follow from them.
Task<bool> CashLinkManager::RestoreLinkedStateAsync(std::string providerId) {
  const CashLinkRestoreOutcome outcome = co_await RestoreLinkedStateWithOutcomeAsync(providerId);
  co_return outcome == CashLinkRestoreOutcome::Restored ||
      outcome == CashLinkRestoreOutcome::AlreadyLinked;
}

}  // namespace pondero
