#pragma once

#include "game/backend/wire/record.h"

namespace pondero::backend {

struct UserSummary {
  Guid id;
  Text username, name;
  PLAIN_RECORD(UserSummary, id, username, name);
};

// How far one claim of a partner's offer has come.
struct OfferClaimSummary {
  std::optional<UserSummary> user;
  Guid partnerUserId;
  bool redeemed{}, offerCreated{};
  std::optional<Guid> offerId;
  int taskCompletionRatioPercentage{};
  PLAIN_RECORD(OfferClaimSummary, user, partnerUserId, redeemed, offerCreated, offerId,
               taskCompletionRatioPercentage);
};

}  // namespace pondero::backend
