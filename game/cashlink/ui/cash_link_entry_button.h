#pragma once

#include <set>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cashlink/rules/selection_policy.h"

namespace pondero {

// The home screen's way to the cash link: shown while a provider is offered, with the provider's
// icon, and a badge and a dot for a new offer; a tap opens that provider's link popup or its
// reward hub. It hides its button but keeps listening, so it sits on the button's parent.
class CashLinkEntryButton final : public Component {
 public:
  static constexpr const char* Placement = "menu_button";

  struct ProviderIcon {
    std::string providerId;
    Picture icon;
    RECORD_FIELDS(providerId, icon)
  };

  OptionalRef<Button> button;
  OptionalRef<Object> newBadge, notificationDot;
  OptionalRef<Image> iconImage;
  List<ProviderIcon> providerIcons;
  FIELDS(Component, button, newBadge, notificationDot, iconImage, providerIcons)

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnClick();
  void ApplyProviderIcon(const std::string& providerId);

  static bool IsVisibleIn(CashLinkEntryMode mode) { return mode != CashLinkEntryMode::Hidden; }
  static bool ShowsNewOfferAttention(bool visible, CashLinkEntryMode mode) {
    return visible && mode == CashLinkEntryMode::Link;
  }
  const std::optional<std::string>& ProviderId() const { return _providerId; }

  // The last refresh of any entry button; the event comes with every refresh.
  static bool IsCurrentlyVisible();
  static Event<bool>& OnVisibilityChanged();
  static void ClearStaticState();

 private:
  Task<> RefreshAsync();
  void WarnUnassigned(const char* field);

  std::optional<std::string> _providerId;
  CashLinkEntryMode _entryMode = CashLinkEntryMode::Hidden;
  std::set<std::string> _warnedIconProviderIds, _warnedUnassignedFields;
  bool _refreshInFlight = false, _refreshPending = false;
  Subscription _eligibility;
};

// The keys of the cash link's texts, in the table "CashLinkStringTable" of the game's texts.
namespace CashLinkStringKeys {
inline constexpr const char* PopupTitle = "cash_link_popup_title";
inline constexpr const char* FcDescription = "cash_link_fc_description";
inline constexpr const char* PopupRewardLine1 = "cash_link_popup_reward_line_1";
inline constexpr const char* PopupRewardLine2 = "cash_link_popup_reward_line_2";
inline constexpr const char* PopupRewardLine3 = "cash_link_popup_reward_line_3";
inline constexpr const char* FcCta = "cash_link_fc_cta";
inline constexpr const char* InfoTitle = "cash_link_info_title";
inline constexpr const char* InfoStepRegister = "cash_link_info_step_register";
inline constexpr const char* FcInfoStep2 = "cash_link_fc_info_step_2";
inline constexpr const char* FcInfoStep3 = "cash_link_fc_info_step_3";
inline constexpr const char* InfoTapToContinue = "cash_link_info_tap_to_continue";
inline constexpr const char* EntryNewBadge = "cash_link_entry_new_badge";
inline constexpr const char* SocialProof = "cash_link_social_proof";
inline constexpr const char* CvleDescription = "cash_link_cvle_description";
inline constexpr const char* CvleCta = "cash_link_cvle_cta";
inline constexpr const char* CvleInfoStep1 = "cash_link_cvle_info_step_1";
inline constexpr const char* CvleInfoStep3 = "cash_link_cvle_info_step_3";
inline constexpr const char* CvlePopupRewardLine3 = "cash_link_cvle_popup_reward_line_3";
inline constexpr const char* TryAgainLater = "cash_link_try_again_later";

const std::vector<std::string>& SharedKeys();
const std::vector<std::string>& FreeCashKeys();
const std::vector<std::string>& CoinvaleKeys();
// Every key, in the order above.
std::vector<std::string> All();
// The keys that a build with these providers needs, in the order of All.
std::vector<std::string> ForProviders(const std::vector<std::string>* providerIds);
}  // namespace CashLinkStringKeys

}  // namespace pondero
