#pragma once

#include "engine/ui/button.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Asks whether to close the game.
class QuitConfirmationPopup final : public PopupBase {
 public:
  Ref<Button> yesButton, noButton;
  Ref<Button> closeButton, closeButton2;  // The cross, and the backdrop.
  FIELDS(PopupBase, yesButton, noButton, closeButton, closeButton2)

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Answer(bool quits);
};

}  // namespace pondero
