#pragma once

#include "game/sdk/ads/adapters/max/max_ad_adapter.h"

namespace pondero {

enum class InterstitialAdLevel { Main, Medium, High };
ENUM_NAMES(InterstitialAdLevel, Main, Medium, High)

// Serves interstitials from a waterfall of three units, tried from High down to Main both when
// loading and when showing.
class MaxAdAdapterW3 : public MaxAdAdapter {
 public:
  explicit MaxAdAdapterW3(MaxAdAdapterOptions options = {});

  void Init(MaxStartOptions start) override;

 private:
  std::vector<std::string> PrepareUnits() override;
  void OnSdkReady() override;
  std::optional<std::string> RevenueLogAdType(const std::string& adUnitId) const override;
};

}  // namespace pondero
