/*
 * Asks for the notification permission at configured levels, offering bulbs from the second
 * showing on until they have been claimed. TryShow checks the conditions, Init works out the
 * offer, and becoming visible counts the showing. Allow only sends the request; the status event
 * pays the reward and closes the popup. Deny closes it without a reward.
 */
#include "game/screens/popups/pre_notification_popup.h"

#include <algorithm>

#include "engine/storage/settings.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/localization/amount_text.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/extras/flights/reward_flight.h"
#include "game/level/level_manager.h"
#include "game/screens/screen_seams.h"

namespace pondero {
namespace {

void SendResult(std::string_view result) {
  FirebaseEventManager::SendEvent("c_pre_notification_popup",
                                  {{"level_no", EventValues::Level(LevelManager::CurrentLevelNo())},
                                   {"level_id", LevelManager::CurrentLevelID()},
                                   {"result", result}});
}

}  // namespace

REGISTER_COMPONENT(PreNotificationPopup);

Task<> PreNotificationPopup::TryShow(int levelNo) {
  INotifications& notifications = Seam<INotifications>();
  // With 5 and 12 as the permission levels, a call for level 6 shows nothing, nor does any call
  // once notifications are allowed.
  if (notifications.IsNotificationsAllowed() ||
      std::ranges::count(notifications.PermissionLevels(), levelNo) == 0)
    co_return;
  const auto popup = co_await UIManager::GetUIAsync<PreNotificationPopup>();
  // Has to run before the activation, which raises the shown count: the first showing reads 0 and
  // offers no reward, the second reads 1 and does.
  popup->Init();
  co_await popup->SetActivationStateAsync(true);
}

int PreNotificationPopup::PreNotificationShownCount() {
  return Settings::GetInt(PRE_NOTIFICATION_SHOWN_COUNT_KEY);
}

bool PreNotificationPopup::IsRewardClaimed() {
  // The key's presence alone counts, whatever its value.
  return Settings::Has(PRE_NOTIFICATION_REWARD_CLAIMED_KEY);
}

void PreNotificationPopup::GrantReward(int amount) {
  GameServices::Get<EconomyManager>().AddBulb(amount, "notification_permission");
}

void PreNotificationPopup::OnCreate() {
  PopupBase::OnCreate();
  On(allowButton->onClick, [this] { Allow(); });
  On(denyButton->onClick, [this] { Deny(); });
  On(Seam<INotifications>().OnNotificationStatusChanged, [this](bool isAllowed) {
    // The subscription lasts beyond a showing, so a permission granted while the popup is hidden
    // is ignored and pays nothing.
    if (isAllowed && IsVisible()) OnPermissionGranted();
  });
}

void PreNotificationPopup::Init() {
  _bulbAmount = Seam<INotifications>().PreNotificationBulbAmount();
  _isReward = !IsRewardClaimed() && PreNotificationShownCount() > 0;
  rewardText->SetText(GainText(_bulbAmount));
  rewardHolder->SetActive(_isReward);
}

void PreNotificationPopup::OnVisibilityChanged(bool isVisible) {
  if (isVisible)
    Settings::SetInt(PRE_NOTIFICATION_SHOWN_COUNT_KEY, PreNotificationShownCount() + 1);
}

// Leaves the popup open, since pressing the button does not yet mean that the permission is
// granted.
void PreNotificationPopup::Allow() {
  SendResult("allow");
  Seam<INotifications>().RequestPermissionAndScheduleNotifications();
}

void PreNotificationPopup::Deny() {
  SendResult("deny");
  SetActivationStateAsync(false);
}

void PreNotificationPopup::OnPermissionGranted() {
  SendResult("allow_real");
  // Taking the flag out pays the reward once, even if the allowed status is reported again while
  // the hide plays out.
  if (std::exchange(_isReward, false)) {
    // Marked first, so that it is saved together with the bulbs.
    Settings::SetInt(PRE_NOTIFICATION_REWARD_CLAIMED_KEY, 1);
    GrantReward(_bulbAmount);
    RewardFlight::Fly(RewardKind::Bulb, _bulbAmount, RewardFlightSource::FromRect(rewardHolder));
  }
  SetActivationStateAsync(false);
}

}  // namespace pondero
