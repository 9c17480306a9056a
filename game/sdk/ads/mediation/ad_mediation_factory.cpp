/*
 * Picks the mediation from the settings and keeps it for later calls. GetAdManager is the way to
 * the kept one, while CreateAdManager only maps a type to its global object.
 */
#include "game/sdk/ads/mediation/ad_mediation_factory.h"

#include "game/sdk/ads/mediation/admob_only_ad_mediation.h"
#include "game/sdk/ads/mediation/max_admob_ad_mediation.h"

namespace pondero {

Ref<AbstractAdMediation> AdMediationFactory::GetAdManager(
    const std::optional<TarvoAdSettings>& settings) {
  auto& built = Global<Ref<AbstractAdMediation>>();
  // Settings count only until a mediation is built. A call without settings leaves this empty, so
  // a later call can still build it.
  if (!built) built = CreatePlatformSpecificAdManager(settings);
  return built;
}

Ref<AbstractAdMediation> AdMediationFactory::CreatePlatformSpecificAdManager(
    const std::optional<TarvoAdSettings>& settings) {
  if (!settings) {
    Log::Error("TarvoAdSettings cannot be null!");
    return nullptr;
  }
  Log::Info("Setting Selected AdManager for Android platform");
  return CreateAdManager(settings->AndroidMediation());
}

Ref<AbstractAdMediation> AdMediationFactory::CreateAdManager(MediationType mediationType) {
  if (mediationType == MediationType::AdmobMediation) return &Global<AdmobOnlyAdMediation>();
  // Every type other than AdmobMediation ends up here.
  return &Global<MaxAdmobAdMediation>();
}

}  // namespace pondero
