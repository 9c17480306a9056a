/*
 * Runs the two opens a player can start, the link and the reward progression, as coroutines that
 * pass a row of guards before the provider is called. Both share one in-flight set, so a provider
 * has at most one open of either kind at a time. A link that opens is stored as a click first and
 * then handed to the engine for a check with retries. Once the manager is initialized, a failed
 * link open also sends an analytics event, while a failed progression only returns its reason.
 */
#include "engine/base/scope_exit.h"
#include "engine/base/type_name.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/engine/manager_state.h"

namespace pondero {
using namespace cash_link;  // NOLINT(google-build-using-namespace)
namespace {

OpenLinkResult Refuse(const std::string& providerId, const std::string& reason) {
  SendCashEvent(CashLinkAnalyticsEvents::OpenResult,
                {{"provider", providerId}, {"result", reason}});
  return OpenLinkResult::Failure(reason);
}

// True for the first caller alone: insert reports false while the id is still in the set. The lock
// covers just the insert and is not held while the provider works.
bool TakeOpen(const std::string& providerId) {
  const std::lock_guard lock(State().openGate);
  return State().openInFlight.insert(providerId).second;
}

void ReleaseOpen(const std::string& providerId) {
  const std::lock_guard lock(State().openGate);
  State().openInFlight.erase(providerId);
}

// Gives analytics a short, stable name, not the message text: the type name for the engine's own
// Error, and one common word for any other exception.
std::string ErrorName(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Error*>(&error)) return std::string(ours->TypeName());
  return "exception";
}

}  // namespace

Task<OpenLinkResult> CashLinkManager::OpenLinkAsync(std::string providerId, std::string placement) {
  if (!State().initialized) co_return OpenLinkResult::Failure(CashLinkOpenResults::NotInitialized);
  // The account is fixed here, before the first suspension, so that everything after the await is
  // compared with and stored under the account the open began with.
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  const CashLinkProviderPtr provider = FindProvider(providerId);
  if (!provider) co_return Refuse(providerId, CashLinkOpenResults::UnknownProvider);
  if (!Environment().IsAuthenticated())
    co_return Refuse(providerId, CashLinkOpenResults::Unauthenticated);
  if (IsAccountMode() && account.empty())
    co_return Refuse(providerId, CashLinkOpenResults::AccountMissing);
  // Taken as the last guard, so the refusals above have no mark to give back.
  if (!TakeOpen(providerId)) co_return Refuse(providerId, CashLinkOpenResults::Busy);
  // Lives in the coroutine frame, so the mark is dropped on every way out, a throw included.
  const ScopeExit release([providerId] { ReleaseOpen(providerId); });
  std::string failure;
  try {
    const CashLinkConfigPtr config = Config();
    const ProviderConfigSnapshot* block = BlockOf(config, providerId);
    SendCashEvent(CashLinkAnalyticsEvents::LinkClick,
                  {{"provider", providerId}, {"type", placement}});
    const OpenLinkResult result = co_await provider->OpenLinkAsync(block, placement);
    CashLinkStateStore& store = *State().store;
    if (result.Opened) {
      // The player may switch accounts while the provider's page is open. If it began as A and B
      // is current now, no click is stored for either and the caller gets AccountChanged.
      if (IsAccountMode() && ReadAccountId() != account)
        co_return Refuse(providerId, CashLinkOpenResults::AccountChanged);
      // Stored before the check starts: if the game ends before the link is confirmed, this click
      // is what a later resume or sign-in goes by.
      store.SetLinkClicked(providerId, ScopeOf(provider), account, Environment().UtcNow());
      State().linkClicked(providerId);
      State().engine->TriggerCheckAsync(provider, block, true, account);
      co_return result;
    }
    const std::string reason = result.FailureReason.value_or("");
    // The provider says the link was made earlier. With a click on record for this account the
    // check may still pay the reward; without one it is only restored, which never pays. The open
    // itself ends as a failure in both cases.
    if (reason == CashLinkOpenResults::AlreadyRedeemed) {
      if (store.WasLinkClicked(providerId, ScopeOf(provider), account)) {
        State().engine->TriggerCheckAsync(provider, block, true, account);
      } else {
        State().engine->RestoreLinkedStateAsync(provider, block, account);
      }
    }
    failure = reason;
  } catch (const std::exception& error) {
    failure = ErrorName(error);
  }
  co_return Refuse(providerId, failure);
}

Task<OpenLinkResult> CashLinkManager::OpenRewardProgressionAsync(std::string providerId,
                                                                 std::string placement) {
  if (!State().initialized) co_return OpenLinkResult::Failure(CashLinkOpenResults::NotInitialized);
  const std::string account = CompareAccount(CashLinkAccountChangeSource::EntryPoint);
  const CashLinkProviderPtr provider = FindProvider(providerId);
  if (!provider) co_return OpenLinkResult::Failure(CashLinkOpenResults::UnknownProvider);
  if (!Environment().IsAuthenticated())
    co_return OpenLinkResult::Failure(CashLinkOpenResults::Unauthenticated);
  if (IsAccountMode() && account.empty())
    co_return OpenLinkResult::Failure(CashLinkOpenResults::AccountMissing);
  if (!provider->SupportsRewardProgression())
    co_return OpenLinkResult::Failure(CashLinkOpenResults::Unsupported);
  // The link must be stored under the provider's present scope, so a changed scope closes the
  // progression until the player links again.
  if (!State().store->IsLinked(providerId, ScopeOf(provider), account))
    co_return OpenLinkResult::Failure(CashLinkOpenResults::NotLinked);
  if (!TakeOpen(providerId)) co_return OpenLinkResult::Failure(CashLinkOpenResults::Busy);
  const ScopeExit release([providerId] { ReleaseOpen(providerId); });
  std::string failure;
  try {
    const CashLinkConfigPtr config = Config();
    SendCashEvent(CashLinkAnalyticsEvents::RpClick,
                  {{"provider", providerId}, {"type", placement}});
    // Awaited inside the try, so that a throw from the provider becomes a failure and the
    // in-flight mark stays until the provider has finished.
    co_return co_await provider->OpenRewardProgressionAsync(BlockOf(config, providerId), placement);
  } catch (const std::exception& error) {
    failure = ErrorName(error);
  }
  co_return OpenLinkResult::Failure(failure);
}

}  // namespace pondero
