#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweening.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_types.h"

namespace pondero {

// Opens the daily gift. It hides its button while there is nothing to show, so it sits on a parent
// of the button, such as the home screen's side entry, to go on listening meanwhile.
class DailyGiftButton final : public UiActor {
 public:
  Ref<Button> button;
  Ref<Image> giftReadyImage;
  OptionalRef<Image> giftClaimedImage;
  OptionalRef<Label> readyText, timerText;
  int menuNo = 1;
  bool isGameplayButton = false;
  FIELDS(UiActor, button, giftReadyImage, giftClaimedImage, readyText, timerText, menuNo,
         isGameplayButton)

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowFor(DailyGiftState state);
  void StartReadyAnimation();
  void StopReadyAnimation();

  Tween _readyAnimation;
  Subscription _state, _cooldown, _adReady;
};

}  // namespace pondero
