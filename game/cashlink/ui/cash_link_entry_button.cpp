/*
 * Shows, hides and dresses the home screen's cash link entry, and lists the text keys the cash
 * link uses. Each refresh awaits the manager's selection, stores its provider and mode, updates
 * the button, badge and dot, and then publishes the visibility. A click acts on the stored
 * provider and mode without evaluating again. The visibility flag and its event are shared by all
 * the buttons, while the two refresh flags keep each button to one evaluation at a time.
 */
#include "game/cashlink/ui/cash_link_entry_button.h"

#include <algorithm>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/ui/label.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/ui/cash_link_popup.h"

namespace pondero {
namespace {

struct EntryState {
  bool isCurrentlyVisible = false;
  Event<bool> visibilityChanged;
};

EntryState& Entry() { return Global<EntryState>(); }

}  // namespace

REGISTER_COMPONENT(CashLinkEntryButton);

bool CashLinkEntryButton::IsCurrentlyVisible() { return Entry().isCurrentlyVisible; }
Event<bool>& CashLinkEntryButton::OnVisibilityChanged() { return Entry().visibilityChanged; }

void CashLinkEntryButton::ClearStaticState() {
  // Listeners go first, and the reset to false is not announced.
  Entry().visibilityChanged.Clear();
  Entry().isCurrentlyVisible = false;
}

void CashLinkEntryButton::WarnUnassigned(const char* field) {
  // insert reports true only for a field not seen before, so repeated refreshes do not repeat the
  // warning.
  if (_warnedUnassignedFields.insert(field).second)
    Log::Warning("[CashLink] CashLinkEntryButton: {} is not assigned. ({})", field, Name());
}

void CashLinkEntryButton::OnCreate() {
  if (button) {
    On(button->onClick, [this] { OnClick(); });
    button->GetObject()->SetActive(false);
  } else {
    WarnUnassigned("button");
  }
  if (newBadge) {
    if (const Ref<Label> text = newBadge->GetInChildren<Label>(Inactive::Include))
      CashLinkPopupBase::SetText(text, CashLinkStringKeys::EntryNewBadge);
    newBadge->SetActive(false);
  }
  if (notificationDot) notificationDot->SetActive(false);
}

void CashLinkEntryButton::OnEnable() {
  _eligibility = On(CashLinkManager::OnEligibilityMaybeChanged(), [this] { Refresh(); });
  // The subscription is already in place, and this refresh catches up on changes missed while
  // disabled.
  Refresh();
}

void CashLinkEntryButton::OnDisable() { _eligibility.Cancel(); }

void CashLinkEntryButton::Refresh() {
  // Requests during a running evaluation collapse into one: three of them set the same flag and
  // cause a single further refresh.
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
    // The component may have been destroyed during the await, so its parts are touched only if it
    // is still alive.
    if (IsAlive()) {
      const bool visible = IsVisibleIn(selection.EntryMode);
      // A hidden entry drops the provider, which makes OnClick do nothing.
      _providerId = visible ? selection.EntryProviderId : std::nullopt;
      _entryMode = selection.EntryMode;
      if (visible && _providerId) ApplyProviderIcon(*_providerId);
      const bool attention = ShowsNewOfferAttention(visible, _entryMode);
      if (button) {
        button->GetObject()->SetActive(visible);
      } else {
        WarnUnassigned("button");
      }
      for (const auto& [part, name] :
           {std::pair{&newBadge, "newBadge"}, std::pair{&notificationDot, "notificationDot"}}) {
        if (*part) {
          (*part)->SetActive(attention);
        } else {
          WarnUnassigned(name);
        }
      }
      // Set before the event fires, so a listener that asks IsCurrentlyVisible gets the new value.
      // The event fires even when the visibility has not changed.
      Entry().isCurrentlyVisible = visible;
      Entry().visibilityChanged(visible);
      // Has its own catch, so a failing seam is reported under its id and not as a failed refresh.
      try {
        PortSeams::HomeSlotVisibility.Value(visible);
      } catch (const std::exception& error) {
        SeamWarnings::Once(PortSeams::HomeSlotVisibility.Id(), error);
      }
    }
  } catch (const std::exception& error) {
    // An exception must not escape, or _refreshInFlight would stay true and later Refresh calls
    // would only set the pending flag. When the evaluation itself fails, the entry keeps its last
    // state.
    Log::Exception(error);
  }
  _refreshInFlight = false;
  // exchange clears the flag even if the button is disabled by now; OnEnable refreshes again
  // later.
  if (std::exchange(_refreshPending, false) && IsAlive() && IsActiveAndEnabled()) Refresh();
}

void CashLinkEntryButton::ApplyProviderIcon(const std::string& providerId) {
  const auto entry = std::ranges::find_if(providerIcons, [&](const ProviderIcon& icon) {
    // An entry without an image counts as missing, so the search goes on to a later one for the
    // same provider.
    return icon.providerId == providerId && static_cast<bool>(icon.icon);
  });
  if (entry == providerIcons.end()) {
    if (_warnedIconProviderIds.insert(providerId).second)
      Log::Warning(
          "[CashLink] Entry button has no icon entry for provider '{}'; keeping the current "
          "sprite.",
          providerId);
    return;
  }
  if (iconImage) {
    iconImage->image = entry->icon;
  } else {
    WarnUnassigned("iconImage");
  }
}

void CashLinkEntryButton::OnClick() {
  if (!_providerId || _providerId->empty()) return;
  if (_entryMode == CashLinkEntryMode::RewardProgression) {
    CashLinkManager::OpenRewardProgressionAsync(*_providerId, Placement);
  } else {
    CashLinkManager::ShowLinkPopupAsync(*_providerId, Placement);
  }
}

namespace CashLinkStringKeys {

const std::vector<std::string>& SharedKeys() {
  static const std::vector<std::string> keys{PopupTitle,    PopupRewardLine1, PopupRewardLine2,
                                             InfoTitle,     InfoStepRegister, InfoTapToContinue,
                                             EntryNewBadge, TryAgainLater};
  return keys;
}

const std::vector<std::string>& FreeCashKeys() {
  static const std::vector<std::string> keys{FcDescription,    FcCta,      FcInfoStep2, FcInfoStep3,
                                             PopupRewardLine3, SocialProof};
  return keys;
}

const std::vector<std::string>& CoinvaleKeys() {
  static const std::vector<std::string> keys{CvleDescription, CvleCta, CvleInfoStep1, CvleInfoStep3,
                                             CvlePopupRewardLine3};
  return keys;
}

std::vector<std::string> All() {
  // ForProviders takes its keys and their order from here, so a new key belongs in this list as
  // well as in one of the groups.
  return {PopupTitle,       FcDescription,     PopupRewardLine1,
          PopupRewardLine2, PopupRewardLine3,  FcCta,
          InfoTitle,        InfoStepRegister,  FcInfoStep2,
          FcInfoStep3,      InfoTapToContinue, EntryNewBadge,
          SocialProof,      CvleDescription,   CvleCta,
          CvleInfoStep1,    CvleInfoStep3,     CvlePopupRewardLine3,
          TryAgainLater};
}

std::vector<std::string> ForProviders(const std::vector<std::string>* providerIds) {
  const auto has = [&](const char* id) {
    // A null list means no providers, which leaves just the shared keys.
    return providerIds && std::ranges::find(*providerIds, id) != providerIds->end();
  };
  const auto in = [](const std::vector<std::string>& group, const std::string& key) {
    return std::ranges::find(group, key) != group.end();
  };
  std::vector<std::string> keys;
  for (const std::string& key : All()) {
    if (in(SharedKeys(), key) || (has("freecash") && in(FreeCashKeys(), key)) ||
        (has("coinvale") && in(CoinvaleKeys(), key)))
      keys.push_back(key);
  }
  return keys;
}

}  // namespace CashLinkStringKeys

}  // namespace pondero
