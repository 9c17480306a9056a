/*
 * Shows the two reward amounts and passes button clicks on as events, leaving claims and exits to
 * the listener.
 */
#include "game/flow/level_end/reward_panel.h"

#include "game/core/localization/amount_text.h"
#include "game/economy/amounts.h"

namespace pondero {

REGISTER_COMPONENT(LevelEndRewardPanel);

void LevelEndRewardPanel::OnCreate() {
  On(baseRewardButton->onClick, [this] { BaseChosen(); });
  On(adRewardButton->onClick, [this] { AdChosen(); });
}

void LevelEndRewardPanel::Show(int baseAmount, int multiplier) {
  baseAmountText->SetText(GainText(baseAmount));
  // Uses the same multiplication as the grant, so label and payment agree: 20 and 3 show a gain of
  // 60.
  adAmountText->SetText(GainText(SaturatingMultiply(baseAmount, multiplier)));
  multiplierText->SetText(TimesText(multiplier));
}

void LevelEndRewardPanel::SetAdChoiceAvailable(bool isAvailable) {
  adChoiceGroup->alpha = isAvailable ? 1 : UNAVAILABLE_AD_ALPHA;
  adChoiceGroup->interactable = isAvailable;
  adChoiceGroup->SetBlocksHits(isAvailable);
}

}  // namespace pondero
