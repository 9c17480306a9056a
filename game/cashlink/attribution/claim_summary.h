#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/guid.h"
#include "game/libs/prelude.h"

namespace pondero {

// One claim the backend holds for the signed-in account.
struct ClaimSummaryRow {
  bool redeemed = false;
  std::optional<Guid> offerId;
  bool offerCreated = false;
};
// None when the summary could not be read.
using ClaimSummaryRows = std::optional<std::vector<ClaimSummaryRow>>;

// What the attribution SDK delivered: whether it is known, its network and channel.
struct AttributionRead {
  bool known = false;
  std::string network, channel;
};

}  // namespace pondero
