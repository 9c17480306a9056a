/*
 * Fills the ad service's configuration with defaults taken from remote values and the consent
 * manager, which a host can later replace.
 */
#include "game/sdk/ads/service/tarvo_ad_service_config.h"

#include "game/config/sdk/remote_config_data.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"

namespace pondero {

// The do-not-sell flag is read once, here, whereas each lambda reads its remote value when called,
// so later changes are seen. The lambdas are matched to the hook fields by position, so their
// order must follow the declarations in AdBlockHooks and AppOpenAdHooks.
TarvoAdServiceConfig::TarvoAdServiceConfig()
    : cmpDoNotSell(TarvoGdprManager::IsDoNotSell()),
      blockLists{
          [] { return RemoteConfigData::AdBlockDeviceListJson.Value(); },
          [] { return RemoteConfigData::AdBlockRamListJson.Value(); },
          [](const std::string& name, const EventParameters& parameters) {
            TarvoFirebaseService::LogEvent(name, parameters);
          },
      },
      appOpen{
          [] { return RemoteConfigData::AppOpenAdEnabled.Value(); },
          [] { return RemoteConfigData::AppOpenAdOnStartEnabled.Value(); },
          [] { return RemoteConfigData::AppOpenAdOnResumeEnabled.Value(); },
          [] { return RemoteConfigData::AppOpenAdOnStartShowIntervalInHours.Value(); },
          [] { return RemoteConfigData::AppOpenAdOnResumeShowIntervalInSeconds.Value(); },
          [] { return RemoteConfigData::AppOpenAdSafeExitIntervalInSeconds.Value(); },
          [](const std::string& name) { TarvoFirebaseService::LogEvent(name); },
      } {}

}  // namespace pondero
