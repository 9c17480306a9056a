#pragma once

#include "engine/base/list.h"
#include "game/economy/store/product.h"

// The packs that the fail flow offers, in order.
namespace pondero::FailFlowOfferSequenceResolver {

List<ProductName> Resolve(bool isAdsRemoved);
// Those of them that are on sale to this player.
List<ProductName> ResolveVisibleOffers(bool isAdsRemoved);

}  // namespace pondero::FailFlowOfferSequenceResolver
