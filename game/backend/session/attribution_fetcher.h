#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

// The device's ids and where the install came from, as the backend session needs them.
class IAttributionFetcher {
 public:
  using Text = std::optional<std::string>;

  virtual ~IAttributionFetcher() = default;
  virtual bool AreAdIdsAllowed() = 0;
  // The id under which the device is registered.
  virtual Task<Text> GetAdjustIdAsync() = 0;
  // These two give nothing without consent.
  virtual Task<Text> GetAdjustIdfvAsync() = 0;
  virtual Task<Text> GetVendorIdAsync() = 0;
  virtual Text GetNetworkInfo() = 0;
  virtual Text GetCampaignInfo() = 0;
  virtual Text GetChannelInfo() = 0;
  virtual Text GetOfferIdInfo() = 0;
};

}  // namespace pondero
