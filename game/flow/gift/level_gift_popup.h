#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Counts the gift up and pays it. Only its claim button closes it.
class LevelGiftPopup final : public PopupBase {
 public:
  static constexpr float HERO_START_SCALE = 0.6f;
  static constexpr float HERO_POP_SECONDS = 0.35f;
  static constexpr float COUNT_UP_SECONDS = 0.6f;

  Ref<Button> claimButton;
  Ref<Label> amountText;
  Ref<Rect> hero;
  FIELDS(PopupBase, claimButton, amountText, hero)

  // True once it is showing.
  static Task<bool> ShowAsync(CancellationToken token);

  void OnCreate() override;
  void OnBackButtonSignalReceived() override {}

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Prepare(int amount);
  void PlayOpening();
  void StopOpening(bool complete);
  void WriteAmount(int value);
  Task<> OnClaimClicked();

  int _amount = 0;
  Tween _heroPop, _countUp;
};

}  // namespace pondero
