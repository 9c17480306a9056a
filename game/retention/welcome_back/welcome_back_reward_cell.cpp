/*
 * Fills one reward cell: hides it for amounts below one, otherwise writes the amount as a
 * duration, a count or a plain number.
 */
#include "game/retention/welcome_back/welcome_back_reward_cell.h"

#include "game/core/localization/amount_text.h"
#include "game/economy/cards/iap_offer_card_content_setter.h"

namespace pondero {

REGISTER_COMPONENT(WelcomeBackRewardCell);

void WelcomeBackRewardCell::Bind(int amount, WelcomeBackAmountFormat format) {
  // Zero or less hides the cell and leaves its old text in place, so no "0" is ever shown.
  SetActive(amount > 0);
  if (amount > 0) amountText->SetPlainText(FormatAmount(amount, format));
}

std::string WelcomeBackRewardCell::FormatAmount(int amount, WelcomeBackAmountFormat format) {
  switch (format) {
    case WelcomeBackAmountFormat::Duration:
      return IapOfferCardContentSetter::FormatDurationMinutes(amount);
    case WelcomeBackAmountFormat::Count:
      return TimesText(amount);
    case WelcomeBackAmountFormat::Number:
      break;
  }
  return AmountText(amount);
}

}  // namespace pondero
