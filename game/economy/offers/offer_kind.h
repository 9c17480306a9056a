#pragma once

#include <variant>

#include "engine/base/enum_names.h"

namespace pondero {

// The names are those under which the offers' records are stored.
enum class OfferKind {
  BuyAgainOffer1,
  BuyAgainOffer2,
  DoubleOffer,
  ExclusiveOffer,
  StandardOffer,
  FirstPurchaseOffer1,
  NoAdsOffer1,
  NoAdsOffer2,
  NoAdsOffer3,
  NoAdsOfferRewarded,
};
ENUM_NAMES(OfferKind, BuyAgainOffer1, BuyAgainOffer2, DoubleOffer, ExclusiveOffer, StandardOffer,
           FirstPurchaseOffer1, NoAdsOffer1, NoAdsOffer2, NoAdsOffer3, NoAdsOfferRewarded)

enum class OfferCategory { IIAPDefaultOffer, IIAPFirstPurchaseOffer, IIAPNoAdsOffer };

constexpr OfferCategory CategoryOf(OfferKind kind) {
  if (kind < OfferKind::FirstPurchaseOffer1) return OfferCategory::IIAPDefaultOffer;
  if (kind > OfferKind::FirstPurchaseOffer1) return OfferCategory::IIAPNoAdsOffer;
  return OfferCategory::IIAPFirstPurchaseOffer;
}

// What a caller asks for: one kind, or any of a category.
using DesiredOffer = std::variant<OfferKind, OfferCategory>;

}  // namespace pondero
