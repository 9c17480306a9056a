/*
 * Holds the remotely tunable rules for showing offers, with a default for each. IAPOfferConfigs
 * ties the record to its remote JSON entry, and readers go through its Config(), as the
 * first-purchase ladder does for isFPO2Active.
 */
#pragma once

#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

// When offers are shown. "FPO" is the first-purchase offer.
struct IAPOfferConfig {
  int noInterstitialTrialDuration = 5;
  bool isNoAdsOfferRewardedActive = true;
  bool isNoAdsOffer3Active = true;
  int startLevel = 5;
  int noAdsFrequency = 12;
  int exclusiveFrequency = 50;
  int standardFrequency = 10;
  int standardOffset = 7;
  bool isFPOActive = true;
  int fpoDayInterval = 1;
  bool isFPO2Active = true;

  static constexpr bool kNullMeansAbsent = true;
  // The flags name their keys by hand because these drop the "is": isFPOActive goes with
  // fpo_active. The other keys follow the field names, so renaming such a field changes its key.
  JSON_SNAKE_FIELDS(noInterstitialTrialDuration,
                    JsonName("no_ads_offer_rewarded_active", isNoAdsOfferRewardedActive),
                    JsonName("no_ads_offer_3_active", isNoAdsOffer3Active), startLevel,
                    noAdsFrequency, exclusiveFrequency, standardFrequency, standardOffset,
                    JsonName("fpo_active", isFPOActive), fpoDayInterval,
                    JsonName("fpo2_active", isFPO2Active))
};

struct IAPOfferConfigs
    : RemoteRecord<IAPOfferConfigs, FRCController::IAPOfferConfigsJson, IAPOfferConfig> {};

}  // namespace pondero
