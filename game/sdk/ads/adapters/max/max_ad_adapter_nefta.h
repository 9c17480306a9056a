#pragma once

#include "game/sdk/ads/adapters/max/max_ad_adapter.h"

namespace pondero {

// Loads and shows both full-screen formats through the insights wrapper, which in its optimised
// mode works with two units, A and B, for each.
class MaxAdAdapterNefta : public MaxAdAdapter {
 public:
  explicit MaxAdAdapterNefta(MaxAdAdapterOptions options = {});

  void Init(MaxStartOptions start) override;
  bool IsAmazonSupported() const override { return false; }

  static void ApplyNeftaUserConsent(const ConsentSnapshot& consent);
};

}  // namespace pondero
