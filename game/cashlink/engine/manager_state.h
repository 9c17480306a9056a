/*
 * Declares the one state object that the manager's functions share, and those functions
 * themselves. State() hands out a reference, so a change made through it is seen by every later
 * caller. The object holds the injected dependencies, the engine and store, the account last seen,
 * the cached config and the events offered to the game.
 */
#pragma once

// The manager's process-wide state, shared by its source files and by nothing else.

#include <atomic>
#include <mutex>
#include <set>

#include "game/cashlink/config/cash_link_config.h"
#include "game/cashlink/engine/cash_link_manager.h"

namespace pondero::cash_link {

struct ManagerState : Owner {
  std::optional<CashLinkDeps> deps;
  std::vector<CashLinkProviderPtr> providers;
  std::shared_ptr<CashLinkStateStore> store;
  std::shared_ptr<CashLinkConfirmationEngine> engine;
  // Two optionals keep three cases apart: nothing recorded, a recorded absence of text, and
  // recorded text.
  std::optional<std::optional<std::string>> lastRawJson;
  CashLinkConfigPtr configCache;
  std::mutex openGate;
  std::set<std::string> openInFlight;
  bool autoShowInFlight = false;
  DateTime sessionStartUtc;
  std::optional<std::string> lastNonEmptyAccount;
  std::string currentAccount;
  bool comparing = false, warnedIdentityStore = false, inResumeRecheck = false,
       rerunOwedByRecheck = false;
  // This is the only atomic field. The plain flags and strings around it have no such protection.
  std::atomic<int> epoch{0};
  TimeSpan uiStepTimeout = TimeSpan::FromMinutes(2);
  bool initialized = false;
  std::shared_ptr<ICashLinkStorage> storage;
  CashLinkEvent<> eligibility{"OnEligibilityMaybeChanged"};
  CashLinkEvent<std::string> linkedStateChanged{"OnLinkedStateChanged"},
      linkClicked{"OnLinkClicked"};
  CashLinkEvent<std::string, std::string, CashLinkAccountChangeSource> accountChanged{
      "OnAccountChanged"};
  CashLinkEvent<std::string, std::string, CashLinkRestoreOutcome> restoreSettled{
      "OnRestoreSettled"};
  // The pair is the key, so one handler on two events makes two entries, while the same pair again
  // adds none.
  std::set<std::pair<std::string, std::string>> warnedSubscribers;  // event, handler
};

ManagerState& State();
bool IsAccountMode();
std::string ReadAccountId();
std::string CompareAccount(CashLinkAccountChangeSource source);
CashLinkConfigPtr Config();
void RaiseEligibility();
void SendCashEvent(const std::string& name, const CashLinkEventPairs& pairs);
CashLinkProviderPtr FindProvider(const std::string& id);
std::string ScopeOf(const CashLinkProviderPtr& provider);
// The raw pointer owns nothing, so keep the config alive while using the block.
const ProviderConfigSnapshot* BlockOf(const CashLinkConfigPtr& config, const std::string& id);
ICashLinkEnvironment& Environment();

// From the resume side, for the account and engine handling.
void UpdateDeferredPoll();
void RerunDeferredRunsAfterChange();
void OnAuthenticated(const std::string& account);
void OnAuthenticatedCallback();

}  // namespace pondero::cash_link
