#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/cashlink/engine/cash_link_event.h"
#include "game/cashlink/engine/cash_link_host.h"
#include "game/cashlink/engine/cash_link_provider.h"
#include "game/cashlink/engine/confirmation_engine.h"
#include "game/cashlink/rules/selection_policy.h"

namespace pondero {

enum class CashLinkAccountChangeSource : int32_t { Notify = 0, EntryPoint = 1, Init = 2 };
std::string_view SourceName(CashLinkAccountChangeSource source);

struct CashLinkProviderState {
  bool Linked = false, Clicked = false, RewardGranted = false;
  std::optional<DateTime> ClickedAtUtc;
  std::string Scope;
};

struct CashLinkProviderEvidence {
  bool Linked = false, Clicked = false;
  std::optional<DateTime> LatestClickUtc;
};

// The one entry to the cash-rewards link: whether a provider may be offered and when, its popups,
// opening its page, confirming the link and paying for it once, per signed-in account.
class CashLinkManager {
 public:
  static constexpr TimeSpan MinUiStepTimeout = TimeSpan::FromMilliseconds(1);

  static void Init(CashLinkDeps deps, std::vector<CashLinkProviderPtr> providers);
  static bool IsInitialized();
  static std::shared_ptr<ICashLinkStorage> Storage();
  static TimeSpan UiStepTimeout();
  static void SetUiStepTimeout(TimeSpan timeout);
  static void RefreshEligibility();
  static void NotifyAccountChanged();
  static std::string CurrentAccountId();
  static std::string LegacyOwner();
  static int ProviderCacheEpoch();
  static std::string NormalizeAccountId(std::string_view id);
  static std::string AccountKeySegment(const std::string& id);
  static void ClearStaticState();

  // Offers.
  static SelectionResult EvaluateSelection();
  static SelectionResult EvaluateSelectionFor(const std::string& account);
  static Task<SelectionResult> EvaluateEntryAsync();
  static Task<bool> TryAutoShowPopupAsync();
  static Task<bool> ShowLinkPopupAsync(std::string providerId, std::string placement);
  static TimeSpan SessionElapsed();

  // Leaving for a provider.
  static Task<OpenLinkResult> OpenLinkAsync(std::string providerId, std::string placement);
  static Task<OpenLinkResult> OpenRewardProgressionAsync(std::string providerId,
                                                         std::string placement);

  // Coming back.
  static void NotifyAppResumed();
  // Checks the pending clicks again, as at a sign-in: the kit calls it when remote values arrive,
  // which at a start may be after the sign-in.
  static void RecheckPendingLinks();
  static Task<CashLinkRestoreOutcome> RestoreLinkedStateWithOutcomeAsync(std::string providerId);
  static Task<bool> RestoreLinkedStateAsync(std::string providerId);

  // What is recorded.
  static CashLinkProviderState GetProviderState(const std::string& providerId);
  static CashLinkProviderEvidence GetProviderEvidence(const std::string& providerId);
  static std::string CompletionScopeOf(const std::string& providerId);
  static void NotifyVendorUnlinked(const std::string& providerId);
  static void ResetProviderStateForQa(const std::string& providerId);

  static CashLinkEvent<>& OnEligibilityMaybeChanged();
  static CashLinkEvent<std::string>& OnLinkedStateChanged();
  static CashLinkEvent<std::string>& OnLinkClicked();
  static CashLinkEvent<std::string, std::string, CashLinkAccountChangeSource>& OnAccountChanged();
  static CashLinkEvent<std::string, std::string, CashLinkRestoreOutcome>& OnRestoreSettled();
};

}  // namespace pondero
