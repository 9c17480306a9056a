#pragma once

#include "game/core/ui/popup_base.h"
#include "game/flow/warnings/warning_pager.h"

namespace pondero {

// Says, one warning at a time, what leaving the level would cost. Only the last press quits.
class QuitLevelPopup final : public PopupBase {
 public:
  static constexpr auto WARNING_SOURCE = "quit_level_popup";

  Ref<Button> continueButton, quitButton;
  Ref<WarningPager> pager;
  FIELDS(PopupBase, continueButton, quitButton, pager)

  static Task<FailFlowWarnings> LoadWarningsAsync(bool includeLifeLossWarning);

  // With nothing to lose, the level is left at once.
  Task<> ShowOrQuitDirectlyAsync();
  void OnCreate() override;

 private:
  Task<> QuitAsync(std::string analyticsResult);

  bool _isQuitting = false;
};

}  // namespace pondero
