#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Asks for notifications in the game's own words, before the system does. From the second time on
// it promises bulbs, which are paid once, when the permission is really given.
class PreNotificationPopup final : public PopupBase {
 public:
  static constexpr std::string_view PRE_NOTIFICATION_SHOWN_COUNT_KEY =
      "com.tarvo.prenotification.shownCount";
  static constexpr std::string_view PRE_NOTIFICATION_REWARD_CLAIMED_KEY =
      "com.tarvo.prenotification.rewardClaimed";

  Ref<Button> allowButton, denyButton;
  Ref<Label> rewardText;
  Ref<Rect> rewardHolder;
  FIELDS(PopupBase, allowButton, denyButton, rewardText, rewardHolder)

  static Task<> TryShow(int levelNo);
  static int PreNotificationShownCount();
  static bool IsRewardClaimed();
  static void GrantReward(int amount);

  void OnBackButtonSignalReceived() override { Deny(); }
  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Init();
  void Allow();
  void Deny();
  void OnPermissionGranted();

  int _bulbAmount = 0;
  bool _isReward = false;
};

}  // namespace pondero
