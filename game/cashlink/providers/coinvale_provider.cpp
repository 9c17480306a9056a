/*
 * Decides whether the coinvale offer can be shown, opens its claim page and checks whether it was
 * redeemed. Local gates run first and the awaited checks after them; a reader that throws counts
 * as a refusal or as unknown, not as an error for the caller. Each entry point first captures the
 * campaign key from its config block, and CompletionScope uses that key later. Partner-offer
 * answers go through a cache guarded by a mutex, with one loop reading at a time.
 */
#include "game/cashlink/providers/coinvale_provider.h"

#include "engine/base/error.h"
#include "game/cashlink/rules/selection_policy.h"

namespace pondero {

// Only these five inputs are mandatory, and a missing one throws with its name. The other
// callables may be empty, and the code checks for that or supplies a default, as with utcNow.
CoinvaleProvider::CoinvaleProvider(Inputs inputs) : _in(std::move(inputs)) {
  const std::pair<bool, const char*> required[] = {
      {static_cast<bool>(_in.isAuthenticated), "isAuthenticated"},
      {static_cast<bool>(_in.buildClaimUrl), "buildClaimUrl"},
      {static_cast<bool>(_in.isIpLegitimate), "isIpLegitimate"},
      {static_cast<bool>(_in.partnerOfferExists), "partnerOfferExists"},
      {static_cast<bool>(_in.getRedeemedFlags), "getRedeemedFlags"}};
  for (const auto& [given, name] : required) {
    if (!given) throw ArgumentError(std::string(name) + ": required");
  }
  if (!_in.utcNow) _in.utcNow = [] { return DateTime::UtcNow(); };
}

std::string CoinvaleProvider::CompletionScope() {
  // The key captured from a config block wins over the current one, so the scope stays with the
  // campaign the provider last worked on.
  if (!_capturedCampaignKey.empty()) return _capturedCampaignKey;
  try {
    return _in.currentCampaignKey ? _in.currentCampaignKey() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

void CoinvaleProvider::Capture(const ProviderConfigSnapshot* block) {
  if (!block || _in.campaignKeyExtraKey.empty()) return;
  std::string key = block->GetExtra(_in.campaignKeyExtraKey);
  // An empty extra leaves the earlier key in place instead of wiping the scope.
  if (!key.empty()) _capturedCampaignKey = std::move(key);
}

// The caller names the answer for a gate that was not supplied and for one that throws. For
// offerHidden these are false and true: without the gate the offer stays visible, but a throwing
// gate hides it.
bool CoinvaleProvider::Gate(const std::function<bool()>& gate, bool absent, bool failing) {
  if (!gate) return absent;
  try {
    return gate();
  } catch (const std::exception&) {
    return failing;
  }
}

Task<bool> CoinvaleProvider::SafeIpCheck() {
  try {
    co_return co_await _in.isIpLegitimate();
  } catch (const std::exception&) {
    co_return false;
  }
}

// Gives nullopt when the read fails, which callers keep apart from flags that say "not redeemed".
// The reader is taken by value so that the coroutine holds its own copy while suspended.
Task<CoinvaleProvider::Flags> CoinvaleProvider::SafeFlags(std::function<Task<Flags>()> read) {
  try {
    co_return co_await read();
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

Task<bool> CoinvaleProvider::IsAvailableAsync(const ProviderConfigSnapshot* block) {
  if (!block) co_return false;
  // The block is used only before the first co_await, here and in the other entry points, so it
  // need not outlive the suspension. Keep it that way when adding steps.
  Capture(block);
  if (!Gate(_in.isIdentityUsable, true, false) || !Gate(_in.isAuthenticated, false, false) ||
      Gate(_in.offerHidden, false, true) || !Gate(_in.offerAllowed, true, false))
    co_return false;
  if (!co_await SafeIpCheck()) co_return false;
  co_return co_await PartnerOfferAsync();
}

Task<OpenLinkResult> CoinvaleProvider::OpenLinkAsync(const ProviderConfigSnapshot* block,
                                                     std::string) {
  using namespace CashLinkOpenResults;  // NOLINT(google-build-using-namespace)
  // The order of the checks decides which reason is reported: a signed-out player with a hidden
  // offer gets Unauthenticated, not AcquiredByCvle.
  if (!block) co_return OpenLinkResult::Failure(NoConfig);
  Capture(block);
  if (!Gate(_in.isIdentityUsable, true, false)) co_return OpenLinkResult::Failure(IdentityUnusable);
  if (!Gate(_in.isAuthenticated, false, false)) co_return OpenLinkResult::Failure(Unauthenticated);
  if (Gate(_in.offerHidden, false, true)) co_return OpenLinkResult::Failure(AcquiredByCvle);
  if (!Gate(_in.offerAllowed, true, false)) co_return OpenLinkResult::Failure(RestorePending);
  if (!co_await SafeIpCheck()) co_return OpenLinkResult::Failure(IpNotLegitimate);
  const Flags flags = co_await SafeFlags(_in.getRedeemedFlagsCached ? _in.getRedeemedFlagsCached
                                                                    : _in.getRedeemedFlags);
  // Unknown flags stop the opening too, since the reward may already have been claimed.
  if (!flags) co_return OpenLinkResult::Failure(SummaryUnavailable);
  if (CvleClaimEvaluator::IsCompleted(flags)) co_return OpenLinkResult::Failure(AlreadyRedeemed);
  std::string url;
  try {
    url = _in.buildClaimUrl();
  } catch (const std::exception&) {
    url.clear();
  }
  if (url.empty()) co_return OpenLinkResult::Failure(UrlBuildFailed);
  if (!ExternalUrlOpener::Open(url, OpenPolicy::SystemDefault, _in.beforeExternalOpen,
                               _in.platformOpen))
    co_return OpenLinkResult::Failure(OpenFailed);
  co_return OpenLinkResult::Success();
}

Task<CompletionCheckResult> CoinvaleProvider::CheckWith(const ProviderConfigSnapshot* block,
                                                        std::function<Task<Flags>()> read) {
  if (!block) co_return CompletionCheckResult::NotDone();
  Capture(block);
  // Three kinds of "not completed" are kept apart: refused when the identity cannot be used,
  // unknown when the read fails, and a real answer from the flags.
  if (!Gate(_in.isIdentityUsable, true, false)) co_return CompletionCheckResult::RefusedResult();
  const Flags flags = co_await SafeFlags(read);
  if (!flags) co_return CompletionCheckResult::UnknownResult();
  co_return CompletionCheckResult{.Completed = CvleClaimEvaluator::IsCompleted(flags)};
}

Task<CompletionCheckResult> CoinvaleProvider::CheckCompletedAsync(
    const ProviderConfigSnapshot* block) {
  return CheckWith(block, _in.getRedeemedFlags);
}

Task<CompletionCheckResult> CoinvaleProvider::CheckCompletedForRestoreAsync(
    const ProviderConfigSnapshot* block) {
  return CheckWith(block,
                   _in.getRedeemedFlagsCached ? _in.getRedeemedFlagsCached : _in.getRedeemedFlags);
}

// Call with _partnerGate held. The end is exclusive: with a 60-minute limit, an answer from 12:00
// holds at 12:59 but not at 13:00. A changed epoch ends it at once.
bool CoinvaleProvider::CacheValid() const {
  return _partnerCached && _in.partnerCacheTtl &&
         _partnerCachedEpoch == (_in.cacheEpoch ? _in.cacheEpoch() : 0) &&
         _in.utcNow() < _partnerCachedAtUtc + *_in.partnerCacheTtl;
}

// One partner read at a time; callers that come during it share one follow-up round.
Task<bool> CoinvaleProvider::PartnerOfferAsync() {
  if (!_in.partnerCacheTtl) {
    try {
      co_return co_await _in.partnerOfferExists();
    } catch (const std::exception&) {
      co_return false;
    }
  }
  std::optional<TaskSource<bool>> waiter;
  bool reader = false;
  {
    const std::lock_guard lock(_partnerGate);
    if (CacheValid()) co_return _partnerCachedValue;
    if (_partnerReading) {
      // The first caller to arrive during a read creates the follow-up source, and later ones copy
      // it, so a single result answers them all.
      if (!_partnerQueued) _partnerQueued.emplace(Resume::Deferred);
      waiter = _partnerQueued;
    } else {
      waiter.emplace(Resume::Deferred);
      _partnerReading = reader = true;
    }
  }
  // Started after the lock is released, because the loop takes the same mutex. It is not awaited
  // here; the result comes through the waiter.
  if (reader) ReadPartnerLoop(*waiter);
  co_return co_await waiter->GetTask();
}

Task<> CoinvaleProvider::ReadPartnerLoop(TaskSource<bool> waiter) {
  for (;;) {
    bool value = false;
    bool hit = false;
    {
      const std::lock_guard lock(_partnerGate);
      // A follow-up round usually ends here without a backend call, because the round before it
      // has just filled the cache.
      hit = CacheValid();
      value = _partnerCachedValue;
    }
    if (!hit) {
      // Taken before the read. If the epoch goes from 3 to 4 meanwhile, the answer is stored under
      // 3 and CacheValid rejects it, so the next round reads again.
      const int epoch = _in.cacheEpoch ? _in.cacheEpoch() : 0;
      bool answered = false;
      try {
        value = co_await _in.partnerOfferExists();
        answered = true;
      } catch (const std::exception&) {
        value = false;
      }
      // A failed read answers false to its waiters but is not cached, so the next caller tries
      // again.
      if (answered) {
        const std::lock_guard lock(_partnerGate);
        _partnerCachedValue = value;
        _partnerCachedAtUtc = _in.utcNow();
        _partnerCachedEpoch = epoch;
        _partnerCached = true;
      }
    }
    waiter.TrySetResult(value);
    const std::lock_guard lock(_partnerGate);
    // Checking the queue and clearing _partnerReading under one lock means no caller can queue up
    // after the loop has decided to stop.
    if (!_partnerQueued) {
      _partnerReading = false;
      co_return;
    }
    waiter = *_partnerQueued;
    _partnerQueued.reset();
  }
}

}  // namespace pondero
