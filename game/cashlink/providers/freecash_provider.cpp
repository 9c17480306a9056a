/*
 * Answers the linking engine's questions by running callbacks handed in at construction, so no
 * partner SDK call appears here. Questions go through Ask and actions through Do, which turn a
 * thrown standard exception into false, and the async methods turn that into a result with a
 * reason. Opening a link only starts it; whether it succeeded is learned later through
 * CheckCompletedAsync.
 */
#include "game/cashlink/providers/freecash_provider.h"

#include "engine/base/error.h"

namespace pondero {

FreeCashProvider::FreeCashProvider(std::function<bool()> isEligible, std::function<bool()> isLinked,
                                   std::function<void()> startLinking,
                                   std::function<void()> beforeExternalOpen,
                                   std::function<bool()> canShowRewardHub,
                                   std::function<void()> showRewardHub,
                                   std::function<bool()> isStatusKnown)
    : _isEligible(std::move(isEligible)),
      _isLinked(std::move(isLinked)),
      _startLinking(std::move(startLinking)),
      _beforeExternalOpen(std::move(beforeExternalOpen)),
      _canShowRewardHub(std::move(canShowRewardHub)),
      _showRewardHub(std::move(showRewardHub)),
      _isStatusKnown(std::move(isStatusKnown)) {
  // The members are tested, not the parameters, which are already moved from. beforeExternalOpen
  // and isStatusKnown are missing from the list because they may be empty; their callers test them
  // before use.
  const std::pair<bool, const char*> required[] = {
      {static_cast<bool>(_isEligible), "isEligible"},
      {static_cast<bool>(_isLinked), "isLinked"},
      {static_cast<bool>(_startLinking), "startLinking"},
      {static_cast<bool>(_canShowRewardHub), "canShowRewardHub"},
      {static_cast<bool>(_showRewardHub), "showRewardHub"}};
  for (const auto& [given, name] : required) {
    if (!given) throw ArgumentError(std::string(name) + ": required");
  }
}

// Only exceptions derived from std::exception become a no; anything else passes through to the
// caller.
bool FreeCashProvider::Ask(const std::function<bool()>& question) {
  try {
    return question();
  } catch (const std::exception&) {
    return false;
  }
}

bool FreeCashProvider::Do(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool FreeCashProvider::IsRewardProgressionAvailable() { return Ask(_canShowRewardHub); }

Task<bool> FreeCashProvider::IsAvailableAsync(const ProviderConfigSnapshot*) {
  co_return Ask(_isEligible);
}

Task<OpenLinkResult> FreeCashProvider::OpenLinkAsync(const ProviderConfigSnapshot* block,
                                                     std::string) {
  using namespace CashLinkOpenResults;  // NOLINT(google-build-using-namespace)
  if (!block) co_return OpenLinkResult::Failure(NoConfig);
  if (!Ask(_isEligible)) co_return OpenLinkResult::Failure(NotEligible);
  // Runs last before the linking starts, so a refused attempt never triggers it. If it throws,
  // linking is not started.
  if (_beforeExternalOpen && !Do(_beforeExternalOpen))
    co_return OpenLinkResult::Failure(OpenFailed);
  if (!Do(_startLinking)) co_return OpenLinkResult::Failure(StartFailed);
  co_return OpenLinkResult::Success();
}

Task<CompletionCheckResult> FreeCashProvider::CheckCompletedAsync(const ProviderConfigSnapshot*) {
  // Keeps "not known yet" apart from "not linked": with isLinked false and isStatusKnown false the
  // answer is unknown, not an uncompleted link. Without the callback, isLinked alone decides.
  if (_isStatusKnown && !Ask(_isStatusKnown)) co_return CompletionCheckResult::UnknownResult();
  co_return CompletionCheckResult{.Completed = Ask(_isLinked)};
}

Task<OpenLinkResult> FreeCashProvider::OpenRewardProgressionAsync(
    const ProviderConfigSnapshot* block, std::string) {
  using namespace CashLinkOpenResults;  // NOLINT(google-build-using-namespace)
  if (!block) co_return OpenLinkResult::Failure(NoConfig);
  // Asked again at the moment of opening, since the hub may have gone away after the entry was
  // shown.
  if (!IsRewardProgressionAvailable()) co_return OpenLinkResult::Failure(NotAvailable);
  if (!Do(_showRewardHub)) co_return OpenLinkResult::Failure(StartFailed);
  co_return OpenLinkResult::Success();
}

}  // namespace pondero
