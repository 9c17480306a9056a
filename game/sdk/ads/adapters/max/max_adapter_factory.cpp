/*
 * Picks the MAX adapter to build: the Nefta one if the settings, the options and the remote config
 * all allow it, otherwise the plain MaxAdAdapter. Both Create overloads end in the same check.
 */
#include "game/sdk/ads/adapters/max/max_adapter_factory.h"

#include "engine/base/log.h"
#include "game/sdk/ads/adapters/max/max_ad_adapter_nefta.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"

namespace pondero {

std::unique_ptr<MaxAdAdapter> MaxAdapterFactory::Create(const TarvoAdSettings& settings,
                                                        bool orchestrated) {
  return Create(settings, orchestrated ? MaxAdAdapterOptions::Orchestrated()
                                       : MaxAdAdapterOptions::Default());
}

std::unique_ptr<MaxAdAdapter> MaxAdapterFactory::Create(const TarvoAdSettings& settings,
                                                        MaxAdAdapterOptions options) {
  if (IsNeftaEnabled(settings, options)) return std::make_unique<MaxAdAdapterNefta>(options);
  return std::make_unique<MaxAdAdapter>(options);
}

bool MaxAdapterFactory::IsNeftaEnabled(const TarvoAdSettings& settings,
                                       const MaxAdAdapterOptions& options) {
  // The remote config is asked last, so it is read only when the settings and the options have
  // left the choice open.
  if (!settings.IsNeftaActive()) return false;
  if (options.IsOrchestrated) {
    Log::Info(
        "Nefta cannot run under an orchestrating mediation such as CloudX. Using the default MAX "
        "adapter instead.");
    return false;
  }
  if (NeftaConfig().isActive) return true;
  Log::Info("Nefta is disabled by remote config. Using the default MAX adapter instead.");
  return false;
}

// Nothing is kept here, so a choice already made by Create does not follow a later change of the
// config.
NeftaRemoteConfig MaxAdapterFactory::NeftaConfig() { return RemoteConfigData::NeftaConfig.Value(); }

}  // namespace pondero
