#pragma once

#include <memory>

#include "game/config/sdk/remote_config_data.h"
#include "game/sdk/ads/adapters/max/max_ad_adapter.h"

namespace pondero {

class TarvoAdSettings;

// Chooses between the plain adapter and the one that goes through the insights wrapper.
class MaxAdapterFactory {
 public:
  static std::unique_ptr<MaxAdAdapter> Create(const TarvoAdSettings& settings, bool orchestrated);
  static std::unique_ptr<MaxAdAdapter> Create(const TarvoAdSettings& settings,
                                              MaxAdAdapterOptions options);
  static bool IsNeftaEnabled(const TarvoAdSettings& settings, const MaxAdAdapterOptions& options);
  static NeftaRemoteConfig NeftaConfig();
};

}  // namespace pondero
