#pragma once

#include "game/sdk/ads/mediation/abstract_ad_mediation.h"

namespace pondero {

// Builds the one mediation of the process.
class AdMediationFactory {
 public:
  // Empty without settings.
  static Ref<AbstractAdMediation> GetAdManager(const std::optional<TarvoAdSettings>& settings);
  static Ref<AbstractAdMediation> CreateAdManager(MediationType mediationType);

 private:
  static Ref<AbstractAdMediation> CreatePlatformSpecificAdManager(
      const std::optional<TarvoAdSettings>& settings);
};

}  // namespace pondero
