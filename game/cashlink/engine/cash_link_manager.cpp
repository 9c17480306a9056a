/*
 * Owns the one ManagerState and wires the engine, store, providers and environment to it. Init
 * must come first: it checks its dependencies, builds the store and the engine and passes the
 * engine's events on to the manager's own. CompareAccount then detects a change of account, and on
 * a change cancels pending confirmations, raises the epoch and tells subscribers. Config keeps the
 * parsed document until its text changes, and ClearStaticState replaces the whole state so that
 * Init can run again.
 */
#include "game/cashlink/engine/cash_link_manager.h"

#include "engine/base/error.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/cashlink/engine/cash_link_runner.h"
#include "game/cashlink/engine/manager_state.h"

namespace pondero {
namespace cash_link {

namespace {
std::unique_ptr<ManagerState>& Slot() {
  static std::unique_ptr<ManagerState> state;
  return state;
}
}  // namespace

// Created on first use. A reference from here ends at ClearStaticState, which replaces the object,
// so code that runs later, such as a callback, must look the state up again.
ManagerState& State() {
  if (!Slot()) Slot() = std::make_unique<ManagerState>();
  return *Slot();
}

void WarnSubscriberOnce(std::string_view eventName, const std::string& handler,
                        const std::exception& error) {
  // The emplace fails when this pair of event and handler was already recorded, so a handler that
  // throws on two events is reported once for each.
  if (!State().warnedSubscribers.emplace(std::string(eventName), handler).second) return;
  Log::Warning("[CashLink] {0} subscriber {1} threw: {2}", eventName, handler, error.what());
}

bool IsAccountMode() { return State().deps && State().deps->AccountIdGetter != nullptr; }

// Dereferences deps without a check, so it may be called only after Init has stored them.
ICashLinkEnvironment& Environment() { return *State().deps->Environment; }

// Gives an empty id outside account mode and also when the getter throws, so a failed read looks
// the same as nobody being signed in.
std::string ReadAccountId() {
  if (!IsAccountMode()) return {};
  try {
    return CashLinkManager::NormalizeAccountId(State().deps->AccountIdGetter());
  } catch (const std::exception&) {
    return {};
  }
}

void SendCashEvent(const std::string& name, const CashLinkEventPairs& pairs) {
  if (!State().deps || !State().deps->LogEvent) return;
  try {
    State().deps->LogEvent(name, pairs);
  } catch (const std::exception&) {
    // The kit's sink guards its own port; a failure here only loses the event.
  }
}

// Silent until Init has finished, so an account change found during Init does not raise this
// event.
void RaiseEligibility() {
  if (State().initialized) State().eligibility();
}

CashLinkProviderPtr FindProvider(const std::string& id) {
  for (const CashLinkProviderPtr& provider : State().providers) {
    if (provider->Id() == id) return provider;
  }
  return nullptr;
}

// A null provider or one that throws gets the empty scope, so callers can pass the result of
// FindProvider straight on.
std::string ScopeOf(const CashLinkProviderPtr& provider) {
  try {
    return provider ? provider->CompletionScope() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

const ProviderConfigSnapshot* BlockOf(const CashLinkConfigPtr& config, const std::string& id) {
  return config ? config->GetProvider(id) : nullptr;
}

// Reads the raw text on each call but parses it only when needed. Blocks from GetProvider point
// into the returned model, so keep the pointer to the model for as long as a block is in use.
CashLinkConfigPtr Config() {
  ManagerState& state = State();
  std::optional<std::string> json;
  try {
    if (state.deps && state.deps->ConfigJsonGetter) json = state.deps->ConfigJsonGetter();
  } catch (const std::exception&) {
    json.reset();
  }
  // The first read or a changed text moves the epoch on, which tells holders of ProviderCacheEpoch
  // that their cached values are out of date.
  if (!state.lastRawJson || *state.lastRawJson != json) {
    ++state.epoch;
  } else if (state.configCache) {
    return state.configCache;
  }
  state.lastRawJson = json;
  state.configCache = CashLinkConfig::Parse(json.value_or(""));
  return state.configCache;
}

namespace {

// Compares a non-empty id with the last non-empty one. With "a" remembered, "a" again only updates
// the deferred poll, while "b" is a change and raises the event with "a" and "b". Signing out and
// back in as "a" is no change, because CompareAccount returns on an empty id before it gets here.
void CompareAndAdopt(const std::string& id, CashLinkAccountChangeSource source) {
  ManagerState& state = State();
  const std::string previous = state.lastNonEmptyAccount.value_or(state.store->LastAccount());
  // Written only while no owner is recorded, so the first account seen in an authenticated session
  // keeps the role.
  if (Environment().IsAuthenticated() && state.store->LegacyOwner().empty())
    state.store->SetLegacyOwner(id);
  // With no earlier account there is nothing to switch from: the id is adopted without cancelling
  // anything or raising an event.
  if (previous.empty()) {
    state.store->SetLastAccount(id);
    state.lastNonEmptyAccount = id;
    return;
  }
  if (previous == id) {
    state.lastNonEmptyAccount = id;
    UpdateDeferredPoll();
    return;
  }
  // The new id is recorded before anything is raised, so subscribers already find it in place and
  // a later compare does not report the same change twice.
  state.store->SetLastAccount(id);
  state.lastNonEmptyAccount = id;
  // The engine is still null when Init makes its first compare.
  if (state.engine) state.engine->CancelAllPending();
  ++state.epoch;
  SendCashEvent(CashLinkAnalyticsEvents::IdentityChanged,
                {{"source", std::string(SourceName(source))}});
  RaiseEligibility();
  state.accountChanged(previous, id, source);
  // During a resume recheck the rerun is only noted as owed instead of being started from here.
  if (state.inResumeRecheck) {
    state.rerunOwedByRecheck = true;
  } else {
    RerunDeferredRunsAfterChange();
  }
}

}  // namespace

std::string CompareAccount(CashLinkAccountChangeSource source) {
  ManagerState& state = State();
  if (!IsAccountMode()) return {};
  // A subscriber may call an entry point that compares again. That nested call gets the id stored
  // below instead of starting a second change inside the first.
  if (state.comparing) return state.currentAccount;
  state.comparing = true;
  const struct Clear {
    ~Clear() { State().comparing = false; }
  } clear;
  const std::string id = ReadAccountId();
  state.currentAccount = id;
  if (id.empty()) return {};
  try {
    CompareAndAdopt(id, source);
  } catch (const std::exception& error) {
    // Warns once per ManagerState. The id is returned even so, and the entry point goes on with
    // the account it read.
    if (!std::exchange(state.warnedIdentityStore, true))
      Log::Warning("[CashLink] the account-change routine could not read or write its state: {}",
                   error.what());
  }
  return id;
}

}  // namespace cash_link

using namespace cash_link;  // NOLINT(google-build-using-namespace)

std::string_view SourceName(CashLinkAccountChangeSource source) {
  // Indexed by the enum's value, so the order must match it: EntryPoint is 1 and gives
  // "entrypoint". A new source needs its name at the same position.
  constexpr std::string_view kNames[] = {"notify", "entrypoint", "init"};
  return kNames[static_cast<int>(source)];
}

// A second call does nothing until ClearStaticState. The arguments are checked before any is
// stored, so a throw from these checks leaves the manager as it was.
void CashLinkManager::Init(CashLinkDeps deps, std::vector<CashLinkProviderPtr> providers) {
  ManagerState& state = State();
  if (state.initialized) return;
  if (!deps.Environment) throw ArgumentError("Environment: an environment is required");
  if (!deps.UIHost) throw ArgumentError("UIHost: a UI host is required");
  if (!deps.ConfigJsonGetter) throw ArgumentError("ConfigJsonGetter: a config getter is required");
  if (providers.empty()) throw ArgumentError("providers: at least one provider is required");
  for (const CashLinkProviderPtr& provider : providers) {
    if (!provider) throw ArgumentError("providers: the provider list contains a null entry");
  }
  std::shared_ptr<ICashLinkStorage> storage =
      deps.Storage ? deps.Storage : std::make_shared<SettingsCashLinkStorage>();
  state.deps = std::move(deps);
  state.providers = std::move(providers);
  state.store = std::make_shared<CashLinkStateStore>(storage);
  state.store->ApplySeed(state.deps->SeedState.get());
  // Needs deps and the store from the lines above, and runs before the engine exists, so a change
  // found here has no pending confirmations to cancel.
  const std::string startAccount = CompareAccount(CashLinkAccountChangeSource::Init);
  std::function<std::string()> account;
  if (IsAccountMode()) account = [] { return ReadAccountId(); };
  state.engine = std::make_shared<CashLinkConfirmationEngine>(
      state.store, state.deps->DelayFunc, state.deps->GrantReward, state.deps->LogEvent,
      std::nullopt, account, state.deps->HoldConfirmations);
  state.On(state.engine->RestoreSettled,
           [](std::string provider, std::string accountId, CashLinkRestoreOutcome outcome) {
             State().restoreSettled(provider, accountId, outcome);
           });
  state.On(state.engine->DeferredChanged, [] { UpdateDeferredPoll(); });
  state.On(state.engine->LinkedStateChanged, [](std::string provider) {
    State().linkedStateChanged(provider);
    RaiseEligibility();
  });
  CashLinkRunner::Bootstrap([] { NotifyAppResumed(); });
  for (const CashLinkProviderPtr& provider : state.providers) {
    state.On(provider->AvailabilityMaybeChanged,
             [] { CashLinkRunner::Post([] { RaiseEligibility(); }); });
  }
  state.sessionStartUtc = Environment().UtcNow();
  state.storage = storage;
  state.initialized = true;
  Environment().SubscribeAuthenticated([] { OnAuthenticatedCallback(); });
  // A session that is already signed in is handled at once, with the account read above, rather
  // than at the next callback.
  if (Environment().IsAuthenticated()) OnAuthenticated(startAccount);
}

bool CashLinkManager::IsInitialized() { return State().initialized; }
std::shared_ptr<ICashLinkStorage> CashLinkManager::Storage() { return State().storage; }
TimeSpan CashLinkManager::UiStepTimeout() { return State().uiStepTimeout; }
void CashLinkManager::SetUiStepTimeout(TimeSpan timeout) {
  // Zero and negative time-outs are raised to one millisecond.
  State().uiStepTimeout = timeout < MinUiStepTimeout ? MinUiStepTimeout : timeout;
}
void CashLinkManager::RefreshEligibility() { RaiseEligibility(); }

void CashLinkManager::NotifyAccountChanged() {
  CashLinkRunner::Post([] {
    // Checked when the posted call runs, not when it is posted, since the state may have been
    // cleared in between.
    if (State().initialized && IsAccountMode()) CompareAccount(CashLinkAccountChangeSource::Notify);
  });
}

std::string CashLinkManager::CurrentAccountId() { return State().currentAccount; }

std::string CashLinkManager::LegacyOwner() {
  return IsAccountMode() && State().store ? State().store->LegacyOwner() : std::string();
}

int CashLinkManager::ProviderCacheEpoch() { return State().epoch.load(std::memory_order_seq_cst); }

// Ids are compared as strings, so different spellings of one GUID must come out the same. Other
// ids are only trimmed and keep their case; blank text and the empty GUID both mean no account.
std::string CashLinkManager::NormalizeAccountId(std::string_view id) {
  const std::string trimmed(Trim(id));
  if (trimmed.empty()) return {};
  if (const std::optional<Guid> guid = Guid::Parse(trimmed))
    return guid->IsEmpty() ? std::string() : guid->ToString();
  return trimmed;
}

std::string CashLinkManager::AccountKeySegment(const std::string& id) {
  return CashLinkStateStore::AccountSegment(id);
}

void CashLinkManager::ClearStaticState() {
  CashLinkRunner::Teardown();
  // A fresh state drops every subscription along with the old one.
  auto fresh = std::make_unique<ManagerState>();
  // Carried over so that the count does not start again and repeat a number that a cache may still
  // hold.
  fresh->epoch = State().epoch.load();
  fresh->sessionStartUtc = State().sessionStartUtc;
  fresh->uiStepTimeout = State().uiStepTimeout;
  Slot() = std::move(fresh);
}

CashLinkEvent<>& CashLinkManager::OnEligibilityMaybeChanged() { return State().eligibility; }
CashLinkEvent<std::string>& CashLinkManager::OnLinkedStateChanged() {
  return State().linkedStateChanged;
}
CashLinkEvent<std::string>& CashLinkManager::OnLinkClicked() { return State().linkClicked; }
CashLinkEvent<std::string, std::string, CashLinkAccountChangeSource>&
CashLinkManager::OnAccountChanged() {
  return State().accountChanged;
}
CashLinkEvent<std::string, std::string, CashLinkRestoreOutcome>&
CashLinkManager::OnRestoreSettled() {
  return State().restoreSettled;
}

}  // namespace pondero
