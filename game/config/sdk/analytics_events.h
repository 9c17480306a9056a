#pragma once

#include <string>

#include "engine/base/owner.h"
#include "game/libs/prelude.h"

namespace pondero {

// What is reported of a purchase that was paid for but could not be credited.
struct UncreditedOrder {
  std::string productId;
  std::string localizedPrice;  // A decimal number, as text.
  std::string isoCurrencyCode;
  std::string transactionId;
};

// Events that the SDK layer offers to its hosts.
class AnalyticsEvents : public Owner {
 public:
  // From its first use on, the device is described when the suite starts.
  static AnalyticsEvents& Instance();
  AnalyticsEvents();

  static void LogDeviceInfoOnce();
  static void OnWalletUpdateFailed(const UncreditedOrder& order);
};

}  // namespace pondero
