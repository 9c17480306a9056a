#pragma once

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/time_span.h"
#include "game/economy/store/product.h"

namespace pondero {

class IIapOfferPurchaseService {
 public:
  virtual ~IIapOfferPurchaseService() = default;
  // True once the goods have been credited, without a flight of bulbs. Never fails. Cancelling only
  // ends the wait: what is bought later is still credited.
  virtual Task<bool> PurchaseAsync(ProductName product, CancellationToken token = {}) = 0;
};

// A purchase as one operation, for flows that must know its outcome before they go on.
class IapOfferPurchaseService final : public IIapOfferPurchaseService {
 public:
  static constexpr TimeSpan PurchaseTimeout{10 * TimeSpan::kTicksPerMinute};

  Task<bool> PurchaseAsync(ProductName product, CancellationToken token = {}) override;
};

}  // namespace pondero
