#include "game/cashlink/ui/cash_link_entry_button.h"

#include "engine/base/log.h"
#include "game/cashlink/engine/cash_link_manager.h"

namespace pondero {

REGISTER_COMPONENT(CashLinkEntryButton);

void CashLinkEntryButton::OnCreate() {
  On(button->onClick, [this] { OnClick(); });
  button->GetObject()->SetActive(false);
  if (notificationDot) notificationDot->SetActive(false);
}

void CashLinkEntryButton::OnEnable() {
  _eligibility = On(CashLinkManager::OnEligibilityMaybeChanged(), [this] { Refresh(); });
  Refresh();
}

void CashLinkEntryButton::OnDisable() { _eligibility.Cancel(); }

void CashLinkEntryButton::Refresh() {
  if (_refreshInFlight) {
    _refreshPending = true;
    return;
  }
  Run([this] { return RefreshAsync(); });
}

Task<> CashLinkEntryButton::RefreshAsync() {
  _refreshInFlight = true;
  try {
    const SelectionResult selection = co_await CashLinkManager::EvaluateEntryAsync();
    if (IsAlive()) {
      const bool visible = IsVisibleIn(selection.EntryMode);
      _providerId = visible ? selection.EntryProviderId : std::nullopt;
      _entryMode = selection.EntryMode;
      button->GetObject()->SetActive(visible);
      if (notificationDot) notificationDot->SetActive(ShowsNewOfferAttention(visible, _entryMode));
    }
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  _refreshInFlight = false;
  if (std::exchange(_refreshPending, false) && IsAlive() && IsActiveAndEnabled()) Refresh();
}

void CashLinkEntryButton::OnClick() {
  if (!_providerId) return;
  if (_entryMode == CashLinkEntryMode::RewardProgression) {
    CashLinkManager::OpenRewardProgressionAsync(*_providerId, Placement);
  } else {
    CashLinkManager::ShowLinkPopupAsync(*_providerId, Placement);
  }
}

}  // namespace pondero
