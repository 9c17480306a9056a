/*
 * Formats amounts by the current culture, and puts the gain and multiple signs before that same
 * text.
 */
#include "game/core/localization/amount_text.h"

#include "game/core/localization/localization_helper.h"

namespace pondero {

std::string AmountText(int64_t amount) {
  return LocalizationHelper::CurrentCulture().FormatNumber(amount);
}

std::string GainText(int64_t amount) { return "+" + AmountText(amount); }

std::string TimesText(int64_t amount) { return "\u00d7" + AmountText(amount); }

}  // namespace pondero
