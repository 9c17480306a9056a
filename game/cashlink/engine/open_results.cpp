/*
 * Turns a refusal reason into the popup's reaction, comparing by text; a reason without a rule of
 * its own, such as "open-failed", falls through to StayAndSayTryAgain.
 */
#include "game/cashlink/engine/open_results.h"

#include <array>
#include <string_view>

namespace pondero::CashLinkOpenResults {

CashLinkOpenReaction ReactionFor(const std::optional<std::string>& failureReason) {
  const std::string reason = failureReason.value_or("");
  if (reason == Busy) return CashLinkOpenReaction::None;
  if (reason == AlreadyRedeemed) return CashLinkOpenReaction::CloseWhenLinked;
  constexpr std::array<std::string_view, 6> kRefreshers{
      AccountMissing, IdentityUnusable, AcquiredByCvle, Unauthenticated, NoConfig, AccountChanged};
  for (std::string_view refresher : kRefreshers) {
    // The string_view compares characters, not addresses, so a reason built at run time matches
    // too.
    if (reason == refresher) return CashLinkOpenReaction::CloseAndRefreshEntry;
  }
  return CashLinkOpenReaction::StayAndSayTryAgain;
}

}  // namespace pondero::CashLinkOpenResults
