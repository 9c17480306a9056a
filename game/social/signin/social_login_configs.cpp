#include "game/social/signin/social_login_configs.h"

#include "game/social/signin/bridge_guard.h"

namespace pondero {

SocialLoginConfig::SocialLoginConfig(const SocialLoginRemoteConfigPayload& payload)
    : Enabled(payload.enabled),
      GoogleEnabled(payload.googleEnabled),
      FacebookEnabled(payload.facebookEnabled),
      AppleEnabled(payload.appleEnabled),
      PromoEnabled(payload.promoEnabled),
      PromoFirstLevel(payload.promoFirstLevel > 0 ? payload.promoFirstLevel
                                                  : DefaultPromoFirstLevel),
      PromoRepeatLevels(payload.promoRepeatLevels > 0 ? payload.promoRepeatLevels
                                                      : DefaultPromoRepeatLevels),
      PromoDailyCap(payload.promoDailyCap > 1 ? payload.promoDailyCap : DefaultPromoDailyCap),
      GoogleWebClientId(payload.googleWebClientId),
      GoogleIosClientId(payload.googleIosClientId) {}

const SocialLoginConfig& SocialLoginConfigs::AllOff() {
  static const SocialLoginConfig allOff;
  return allOff;
}

SocialLoginConfig SocialLoginConfigs::ConfigOrOff() {
  return BridgeGuard::Get<SocialLoginConfig>(
      "RemoteConfigJson",
      []() -> SocialLoginConfig {
        if (!FirebaseRemoteConfigManager::IsSafeToRead()) return AllOff();
        return Config();
      },
      AllOff());
}

bool SocialLoginAvailability::IsAvailable(const SocialLoginConfig& config, bool isApplePlatform) {
  return config.Enabled && (config.GoogleEnabled || config.FacebookEnabled ||
                            (isApplePlatform && config.AppleEnabled));
}

bool SocialLoginAvailability::IsAvailable() {
  return IsAvailable(SocialLoginConfigs::ConfigOrOff(), IsApplePlatform);
}

}  // namespace pondero
