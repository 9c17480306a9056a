/*
 * Renders a result as one line, with "-" for an unknown provider or country and the error added
 * just when there is one.
 */
#include "game/backend/offers/ip_check_result.h"

#include "game/libs/logging/tarvo_logger.h"

namespace pondero::backend {

std::string IpCheckResult::ToString() const {
  return fmt::format(
      "{0} {1} (legitimate: {2}, risk: {3}, confidence: {4}, provider: {5}, country: {6}{7})",
      ipAddress, type, TrueOrFalse(IsLegitimate()), risk, confidence, provider.value_or("-"),
      countryCode.value_or("-"), error ? ", error: " + *error : "");
}

}  // namespace pondero::backend
