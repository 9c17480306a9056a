#pragma once

#include "game/core/ui/popup_base.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_menu.h"

namespace pondero {

// The daily gift's menu as a popup; the back button closes the menu as its buttons do.
class DailyGiftPopup final : public PopupBase {
 public:
  Ref<DailyGiftMenu> menu;
  FIELDS(PopupBase, menu)

  void OnBackButtonSignalReceived() override { menu->Close(); }
};

// The full-screen variant has an identifier of its own and behaves the same; nothing opens it.
using DailyGiftFullScreenPopup = DailyGiftPopup;

}  // namespace pondero
