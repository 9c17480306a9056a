/*
 * Declares the asynchronous entry points, result codes and shared state for confirming and
 * restoring provider links. Callers get their answer from a Task, and three events let others
 * listen as well. The store and the delay, reward, log, account and hold functions all come in
 * through the constructor, so the engine is not tied to a particular service for them. Deferred
 * runs, flights and backoffs are kept in containers behind one mutex.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/cashlink/engine/analytics_events.h"
#include "game/cashlink/engine/cash_link_provider.h"
#include "game/cashlink/state/cash_link_state_store.h"

namespace pondero {

// These numbers are not interchangeable with CashLinkRestoreOutcome. AccountDrifted is 3 here and
// 7 there, and a 3 there means ClickRecorded, so translate by name and never by cast.
enum class CheckOutcome : int32_t {
  NotCompleted = 0,
  Confirmed = 1,
  ScopeDrifted = 2,
  AccountDrifted = 3,
  Unknown = 4,
  Refused = 5,
  Held = 6
};

enum class CashLinkRestoreOutcome : int32_t {
  Restored = 0,
  AlreadyLinked = 1,
  NotLinked = 2,
  ClickRecorded = 3,
  Busy = 4,
  Failed = 5,
  Refused = 6,
  AccountDrifted = 7,
  Held = 8
};
std::string_view OutcomeName(CashLinkRestoreOutcome outcome);

enum class ReadPurpose : int32_t { Confirm = 0, Restore = 1 };

// The defaulted comparison goes by provider, then account, then the restore flag. In a std::set an
// equal run is therefore kept once, while a confirmation and a restore for the same provider and
// account are two entries, the confirmation first.
struct DeferredRun {
  std::string providerId, accountId;
  bool restore = false;
  auto operator<=>(const DeferredRun&) const = default;
};

// Decides when a provider's link counts as done, marks it, pays the link reward once and says so.
// A confirmation run checks at once and then after each delay of the schedule; a restore run
// asks once and never pays. While the host holds confirmations, runs wait in a deferred set.
class CashLinkConfirmationEngine : public Owner {
 public:
  using DelayFn = std::function<Task<>(TimeSpan, CancellationToken)>;
  using GrantFn = std::function<void(int)>;
  using LogFn = std::function<void(const std::string&, const CashLinkEventPairs&)>;
  using Resolver = std::function<std::pair<CashLinkProviderPtr, const ProviderConfigSnapshot*>(
      const std::string&)>;

  // Account and hold arrive as functions, not values, so the engine can ask for the current state
  // at any moment of a run. An absent retry schedule is distinct from an empty one.
  CashLinkConfirmationEngine(std::shared_ptr<CashLinkStateStore> store, DelayFn delay,
                             GrantFn grantReward, LogFn logEvent,
                             std::optional<std::vector<TimeSpan>> retryDelays,
                             std::function<std::string()> accountId, std::function<bool()> hold);

  // True when the link is, or already was, confirmed for that account.
  Task<bool> TriggerCheckAsync(CashLinkProviderPtr provider, const ProviderConfigSnapshot* config,
                               bool withRetries, std::optional<std::string> accountId = {});
  Task<bool> OnAppResumedAsync(CashLinkProviderPtr provider, const ProviderConfigSnapshot* config,
                               std::optional<std::string> accountId = {});
  // Provider and account are taken by value, so a suspended task keeps its own copies. The config
  // is a raw pointer and carries no ownership.
  Task<CashLinkRestoreOutcome> RestoreLinkedStateAsync(CashLinkProviderPtr provider,
                                                       const ProviderConfigSnapshot* config,
                                                       std::optional<std::string> accountId = {});

  void CancelAllPending();
  void CancelPending(const std::string& providerId);
  // Returns a copy, so a caller can walk the list and call ClearDeferred on its entries without
  // disturbing its own loop.
  std::vector<DeferredRun> DeferredRuns();
  bool HasDeferredRuns();
  void ClearDeferred(const DeferredRun& run);
  void RerunDeferred(const std::string& currentAccount, const Resolver& resolve);

  // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would be the same
  // key if simply joined. This relies on provider ids holding no line break.
  static std::string FlightKey(const std::string& providerId, const std::string& account) {
    return providerId + "\n" + account;
  }

  IsolatedEvent<std::string> LinkedStateChanged;
  IsolatedEvent<std::string, std::string, CashLinkRestoreOutcome> RestoreSettled;
  IsolatedEvent<> DeferredChanged;

 private:
  Task<CheckOutcome> CheckOnceAsync(CashLinkProviderPtr provider,
                                    const ProviderConfigSnapshot* config, std::string scope,
                                    std::string account, bool grant, ReadPurpose purpose);
  Task<CashLinkRestoreOutcome> RestoreOnceAsync(CashLinkProviderPtr provider,
                                                const ProviderConfigSnapshot* config,
                                                std::string account);
  Task<bool> RunChecksAsync(CashLinkProviderPtr provider, const ProviderConfigSnapshot* config,
                            bool withRetries, std::string scope, std::string account,
                            CancellationToken token);
  std::string LiveAccount() const;
  bool AccountDrifted(const std::string& latched) const;
  bool IsHeld() const;
  // Static, so it has only the outcome to decide by and cannot look at the store or the sets.
  static bool EndsTheRun(CheckOutcome outcome);
  void Defer(const DeferredRun& run);
  bool TakeFlight(const std::string& key);
  void EndFlight(const std::string& key);

  std::shared_ptr<CashLinkStateStore> _store;
  DelayFn _delay;
  GrantFn _grantReward;
  LogFn _logEvent;
  std::vector<TimeSpan> _retryDelays;
  std::function<std::string()> _accountId;
  std::function<bool()> _hold;
  std::mutex _gate;  // guards the three sets below
  std::set<DeferredRun> _deferred;
  // A key is in the set once or not at all. With keys from FlightKey, one provider can be in
  // flight for two accounts at the same time.
  std::set<std::string> _inFlight;
  struct Backoff {
    int64_t run;
    CancellationSource source;
  };
  std::map<std::string, Backoff> _pendingBackoff;
  int64_t _runs = 0;
};

}  // namespace pondero
