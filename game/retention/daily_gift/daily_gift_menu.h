#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_types.h"

namespace pondero {

class DailyGiftView;

// The seven days and the claim buttons: plain, or larger after a rewarded ad.
class DailyGiftMenu final : public Component {
 public:
  static constexpr float UNAVAILABLE_REWARDED_ALPHA = 0.5f;

  Ref<Label> claimText, timerText, rewardedClaimAmountText;
  OptionalRef<Button> closeButton;
  Ref<Button> continueButton, defaultClaimButton, rewardedClaimButton;
  Ref<CanvasGroup> rewardedClaimGroup;
  int menuNo = 1;
  FIELDS(Component, claimText, timerText, rewardedClaimAmountText, closeButton, continueButton,
         defaultClaimButton, rewardedClaimButton, rewardedClaimGroup, menuNo)

  Task<> Close();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool hasFocus) override;

 private:
  void Initialize(DailyGiftState state);
  void SetDayViews();
  void RefreshRewardedClaim();
  void Claim(bool isRewarded);
  void ClaimRewarded();
  Ref<Rect> ClaimedGiftRect() const;

  List<Ref<DailyGiftView>> _views;
  Subscription _state, _cooldown, _adReady;
};

}  // namespace pondero
