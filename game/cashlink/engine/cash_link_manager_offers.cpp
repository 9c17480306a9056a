/*
 * Decides which provider may be offered and shows its popups. A synchronous selection builds one
 * input per provider from its config block and stored link state; the entry check then also asks
 * the candidates themselves and selects again without those that refuse. The automatic popup adds
 * the scheduler's cadence and records each show, while ShowLinkPopupAsync leaves the cadence out.
 * Both hold autoShowInFlight, so one popup flow runs at a time, and each entry point compares the
 * account once and passes it down.
 */
#include "engine/async/wait.h"
#include "engine/base/scope_exit.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/engine/manager_state.h"
#include "game/cashlink/rules/scheduler.h"

namespace pondero {
using namespace cash_link;  // NOLINT(google-build-using-namespace)
namespace {

// Inputs follow the order in which the providers were registered. A provider without a config
// block still gets one, but inactive, and a throwing availability check counts as not available.
std::vector<ProviderSelectionInput> BuildSelectionInputs(const CashLinkConfigPtr& config,
                                                         const std::string& account) {
  std::vector<ProviderSelectionInput> inputs;
  for (const CashLinkProviderPtr& provider : State().providers) {
    const std::string id = provider->Id();
    const ProviderConfigSnapshot* block = BlockOf(config, id);
    bool rpAvailable = false;
    try {
      rpAvailable = provider->IsRewardProgressionAvailable();
    } catch (const std::exception&) {
    }
    inputs.push_back({.Id = id,
                      .Active = block && block->Active,
                      .MinLevel = block ? block->MinLevel : 0,
                      .MaxLevel = block ? block->MaxLevel : -1,
                      .Linked = State().store->IsLinked(id, ScopeOf(provider), account),
                      .SupportsRp = provider->SupportsRewardProgression(),
                      .RpActive = block && block->LinkedActive,
                      .RpAvailable = rpAvailable});
  }
  return inputs;
}

SelectionResult SelectFrom(const CashLinkConfigPtr& config,
                           const std::vector<ProviderSelectionInput>& inputs) {
  return CashLinkSelectionPolicy::Select(inputs, config->Selection.Priority,
                                         config->Common.StartLevel, Environment().ReachedLevelNo());
}

// Runs the checks in order and stops at the first refusal: attribution, the provider's own gates,
// then its availability. The caller must keep the config alive until this ends, because block
// points into it.
Task<bool> IsCandidateEligibleAsync(CashLinkProviderPtr provider,
                                    const ProviderConfigSnapshot* block) {
  if (provider->RequiresAttribution() && !Environment().IsAttributed()) co_return false;
  for (const std::function<bool()>& gate : provider->ExtraEligibilityGates()) {
    bool open = false;
    try {
      // An empty gate function counts as closed, just like one that throws.
      open = gate && gate();
    } catch (const std::exception&) {
    }
    if (!open) co_return false;
  }
  try {
    // Awaited inside the try, so a failure during the wait also makes the provider ineligible
    // instead of reaching the caller.
    co_return co_await provider->IsAvailableAsync(block);
  } catch (const std::exception&) {
    co_return false;
  }
}

CashLinkPopupContent BuildPopupContent(const CashLinkProviderPtr& provider,
                                       const ProviderConfigSnapshot* block,
                                       const CommonConfig& common, const std::string& placement,
                                       const std::string& account) {
  const std::string id = provider->Id();
  return {.ProviderId = id,
          .Placement = placement,
          .LinkReward = block ? block->LinkReward : 0,
          .CashReward = block ? block->CashReward : std::string(),
          .ShowInfoFirst = common.ShowInfoFirst,
          .RewardWillBeGranted = !State().store->IsRewardGranted(id, ScopeOf(provider), account)};
}

// Whether the task ended within the UI-step time-out; its failure, if it ended so, goes on.
Task<bool> CompletedWithinTimeoutAsync(AnyTask task) {
  // The cast comes before the division to keep fractions: one millisecond gives 0.001 seconds,
  // where whole-number division would give 0.
  const double seconds =
      static_cast<double>(State().uiStepTimeout.Ticks()) / TimeSpan::kTicksPerSecond;
  co_return co_await EndsWithin(task, seconds);
}

// Loads and opens the popup, with the time-out applied to each step separately. False means that a
// step took too long or that there is no such popup; a failure of the host goes on to the caller.
Task<bool> OpenLinkPopupAsync(std::string providerId, CashLinkPopupContent content) {
  // This copy keeps the host alive across the awaits, even if the manager's state is replaced
  // meanwhile.
  const std::shared_ptr<ICashLinkUIHost> host = State().deps->UIHost;
  Task<CashLinkUIPtr> loading = host->LoadAsync(CashLinkUIRole::LinkPopup, providerId);
  if (!co_await CompletedWithinTimeoutAsync(loading)) co_return false;
  // The task has already ended here, so this only takes its result.
  const CashLinkUIPtr popup = co_await loading;
  if (!popup) co_return false;
  popup->Init(content);
  Task<> opening = host->OpenAsync(popup);
  const bool opened = co_await CompletedWithinTimeoutAsync(opening);
  if (opened) co_await opening;
  co_return opened;
}

// Shows the info popup first where it is due, then the link popup. A time-out in loading or
// opening either one, a missing popup or an exception gives false, and the show is then not
// recorded.
Task<bool> ShowPopupFlowAsync(CashLinkProviderPtr provider, const ProviderConfigSnapshot* block,
                              CommonConfig common, SchedulerState schedule, std::string account) {
  try {
    const std::string id = provider->Id();
    const CashLinkPopupContent content =
        BuildPopupContent(provider, block, common, "popup", account);
    // Looked up by provider id alone, without the scope or account that the link state uses.
    if (common.ShowInfoFirst && !State().store->IsInfoShown(id)) {
      const std::shared_ptr<ICashLinkUIHost> host = State().deps->UIHost;
      Task<CashLinkUIPtr> loading = host->LoadAsync(CashLinkUIRole::InfoPopup, id);
      if (!co_await CompletedWithinTimeoutAsync(loading)) co_return false;
      const CashLinkUIPtr info = co_await loading;
      if (!info) co_return false;
      info->Init(content);
      Task<> opening = host->OpenAsync(info);
      if (!co_await CompletedWithinTimeoutAsync(opening)) co_return false;
      co_await opening;
      // Set only after the popup has opened, so a failed or slow attempt leaves it due for the
      // next time.
      State().store->SetInfoShown(id);
      SendCashEvent(CashLinkAnalyticsEvents::InfoShown, {{"provider", id}});
      co_await CompletedWithinTimeoutAsync(info->Closed());
      // The link may have been made while the info popup was up, so the state is read again before
      // the link is offered.
      if (State().store->IsLinked(id, ScopeOf(provider), account)) co_return false;
    }
    if (!co_await OpenLinkPopupAsync(id, content)) co_return false;
    // Recorded only once the popup is open, so a failed attempt does not use up the cadence. Time
    // and level are read again because the info popup may have taken a while.
    State().store->SaveSchedulerState(CashLinkScheduler::RecordShow(
        schedule, Environment().UtcNow(), Environment().ReachedLevelNo(), id));
    SendCashEvent(CashLinkAnalyticsEvents::Impression, {{"provider", id}, {"type", "popup"}});
    co_return true;
  } catch (const std::exception& error) {
    Log::Warning("[CashLink] the link popup flow failed: {}", error.what());
    co_return false;
  }
}

}  // namespace

SelectionResult CashLinkManager::EvaluateSelection() {
  return EvaluateSelectionFor(CompareAccount(CashLinkAccountChangeSource::EntryPoint));
}

// Gives the default result before Init, without an authenticated session, or in account mode
// without an account. Unlike EvaluateSelection it compares nothing, so the caller passes an id it
// has already compared.
SelectionResult CashLinkManager::EvaluateSelectionFor(const std::string& account) {
  if (!State().initialized || !Environment().IsAuthenticated()) return {};
  if (IsAccountMode() && account.empty()) return {};
  const CashLinkConfigPtr config = Config();
  return SelectFrom(config, BuildSelectionInputs(config, account));
}

Task<SelectionResult> CashLinkManager::EvaluateEntryAsync() {
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  SelectionResult result = EvaluateSelectionFor(account);
  // Only the link mode has candidates to ask; any other result is returned as it stands.
  if (!State().initialized || result.EntryMode != CashLinkEntryMode::Link) co_return result;
  const CashLinkConfigPtr config = Config();
  std::vector<ProviderSelectionInput> inputs = BuildSelectionInputs(config, account);
  for (const std::string& id : result.LinkCandidates) {
    const CashLinkProviderPtr provider = FindProvider(id);
    if (provider && co_await IsCandidateEligibleAsync(provider, BlockOf(config, id))) continue;
    for (ProviderSelectionInput& input : inputs) {
      if (input.Id == id) {
        // With candidates A and B where A refuses, A turns inactive and the selection below sees
        // only B as active. Selecting again, rather than removing A from the list, lets the entry
        // mode follow from what is left.
        input.Active = false;
        break;
      }
    }
  }
  co_return SelectFrom(config, inputs);
}

TimeSpan CashLinkManager::SessionElapsed() {
  if (!State().initialized) return {};
  return Environment().UtcNow() - State().sessionStartUtc;
}

Task<bool> CashLinkManager::TryAutoShowPopupAsync() {
  ManagerState& state = State();
  if (!state.initialized || state.autoShowInFlight) co_return false;
  // Taken before the first await, so a second call made while this one waits is turned away. The
  // guard clears it on each way out, exceptions included.
  state.autoShowInFlight = true;
  const ScopeExit clear([] { State().autoShowInFlight = false; });
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  if (Environment().WasInterstitialJustShown() || !Environment().HasInternet()) co_return false;
  const SelectionResult selection = EvaluateSelectionFor(account);
  if (selection.LinkCandidates.empty()) co_return false;
  const CashLinkConfigPtr config = Config();
  const SchedulerConfig cadence = SchedulerConfig::From(config->Common);
  const SchedulerState schedule = CashLinkScheduler::Normalize(state.store->LoadSchedulerState());
  // The cadence is checked before any provider is asked, so no availability call is made when no
  // popup is due.
  if (!CashLinkScheduler::ShouldAutoShow(cadence, schedule, Environment().UtcNow(),
                                         Environment().ReachedLevelNo(), SessionElapsed()))
    co_return false;
  for (const std::string& id : selection.LinkCandidates) {
    const CashLinkProviderPtr provider = FindProvider(id);
    if (!provider) continue;
    const ProviderConfigSnapshot* block = BlockOf(config, id);
    if (!co_await IsCandidateEligibleAsync(provider, block)) continue;
    // The first eligible candidate is the only one tried: if its popup fails, the next one is not
    // shown instead. The config held by this coroutine keeps block valid until the flow ends.
    co_return co_await ShowPopupFlowAsync(provider, block, config->Common, schedule, account);
  }
  co_return false;
}

// Opens the link popup on request. It skips the interstitial, internet, cadence and eligibility
// checks of the automatic path, and neither shows the info popup nor records the show with the
// scheduler.
Task<bool> CashLinkManager::ShowLinkPopupAsync(std::string providerId, std::string placement) {
  ManagerState& state = State();
  if (!state.initialized) co_return false;
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  // Tested after the compare, so a change of account is noticed even when the popup is turned
  // away.
  if (state.autoShowInFlight) co_return false;
  const CashLinkProviderPtr provider = FindProvider(providerId);
  if (!provider || !Environment().IsAuthenticated()) co_return false;
  if (IsAccountMode() && account.empty()) co_return false;
  if (state.store->IsLinked(providerId, ScopeOf(provider), account)) co_return false;
  // There is no await between the test above and this line, so no other flow can take the flag in
  // between on the same thread.
  state.autoShowInFlight = true;
  const ScopeExit clear([] { State().autoShowInFlight = false; });
  const CashLinkConfigPtr config = Config();
  const CashLinkPopupContent content =
      BuildPopupContent(provider, BlockOf(config, providerId), config->Common, placement, account);
  if (!co_await OpenLinkPopupAsync(providerId, content)) co_return false;
  // The placement is sent as "type"; the automatic flow sends "popup" there, which tells the two
  // apart unless a caller passes that same word.
  SendCashEvent(CashLinkAnalyticsEvents::Impression,
                {{"provider", providerId}, {"type", placement}});
  co_return true;
}

}  // namespace pondero
