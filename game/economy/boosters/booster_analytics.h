/*
 * Names the booster events and declares a sender for each, as free functions that keep no state.
 */
#pragma once

#include <string_view>

#include "game/config/records/booster_type.h"

// Reports all that happens to boosters, with the level and stage being played where they matter.
namespace pondero::BoosterAnalytics {

inline constexpr std::string_view EarnedEventName = "c_booster_earned";
inline constexpr std::string_view SpentEventName = "c_booster_spent";
inline constexpr std::string_view OfferRequestedEventName = "c_booster_offer_requested";
inline constexpr std::string_view OfferPurchasedEventName = "c_booster_offer_purchased";
inline constexpr std::string_view OpeningGiftEventName = "c_booster_opening_gift";

void SendEarned(BoosterType type, int amount, std::string_view source);
// One event stands for one booster, as TrySpend takes one at a time, so there is no amount.
void SendSpent(BoosterType type, std::string_view source);
void SendOfferRequested(BoosterType type, std::string_view source, std::string_view destination);
void SendOfferPurchased(BoosterType type, std::string_view source, int price, int packSize);
// The opening gift passes "new" or "existing" as the cohort, and the gift version that it has just
// stamped.
void SendOpeningGift(std::string_view cohort, int version);

}  // namespace pondero::BoosterAnalytics
