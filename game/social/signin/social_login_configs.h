#pragma once

#include <optional>
#include <string>

#include "engine/base/json_fields.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

// The remote settings of social sign-in and of the save-progress reminder, as they are written.
struct SocialLoginRemoteConfigPayload {
  bool enabled = false, googleEnabled = false, facebookEnabled = false, appleEnabled = false;
  bool promoEnabled = false;
  int promoFirstLevel = 3, promoRepeatLevels = 50, promoDailyCap = 1;
  // The Google project's OAuth web client, which its sign-in needs.
  std::string googleWebClientId, googleIosClientId;
  JSON_SNAKE_FIELDS(enabled, googleEnabled, facebookEnabled, appleEnabled, promoEnabled,
                    promoFirstLevel, promoRepeatLevels, promoDailyCap, googleWebClientId,
                    googleIosClientId)
};

// The same, made sound: every reminder number at least 1.
class SocialLoginConfig {
 public:
  static constexpr bool DefaultEnabled = false, DefaultGoogleEnabled = false,
                        DefaultFacebookEnabled = false, DefaultAppleEnabled = false,
                        DefaultPromoEnabled = false;
  static constexpr int DefaultPromoFirstLevel = 3, DefaultPromoRepeatLevels = 50,
                       DefaultPromoDailyCap = 1;

  SocialLoginConfig() : SocialLoginConfig(SocialLoginRemoteConfigPayload{}) {}
  explicit SocialLoginConfig(const SocialLoginRemoteConfigPayload& payload);

  bool Enabled, GoogleEnabled, FacebookEnabled, AppleEnabled, PromoEnabled;
  int PromoFirstLevel, PromoRepeatLevels, PromoDailyCap;
  std::string GoogleWebClientId, GoogleIosClientId;
};

struct SocialLoginConfigs : RemoteRecord<SocialLoginConfigs, FRCController::SocialLoginConfigJson,
                                         SocialLoginRemoteConfigPayload, SocialLoginConfig> {
  // All off, with the reminder's default numbers.
  static const SocialLoginConfig& AllOff();
  // Until remote values can be read, and when reading them fails, everything is off.
  static SocialLoginConfig ConfigOrOff();
};

namespace SocialLoginAvailability {
inline constexpr bool IsApplePlatform = false;
bool IsAvailable(const SocialLoginConfig& config, bool isApplePlatform);
// Under the present settings.
bool IsAvailable();
}  // namespace SocialLoginAvailability

}  // namespace pondero
