/*
 * Describes the settings document as nested records, from the envelope down to single ad unit ids.
 * Two local macros wrap the small field records, first by platform and then by network, and
 * AdsSettings gathers the results beside CommonSettings. For example, the Android banner unit of
 * max lies at gameSettings, ads, max, adConfig, android, bannerAdUnitId. Each step before the last
 * is a std::optional, so test each one before going deeper.
 */
#pragma once

#include "game/backend/wire/record.h"

namespace pondero::backend::game_api {

// A game's settings document: the ids and keys of its SDKs, and its ad units.

// One value for each platform.
#define PLATFORM_VALUES(Name, Value)     \
  struct Name {                          \
    std::optional<Value> android, ios;   \
    OPTIONAL_RECORD(Name, android, ios); \
  }

// A network whose only setting is its values for each platform.
#define NETWORK_SETTINGS(Name, Values) \
  struct Name {                        \
    std::optional<Values> adConfig;    \
    WIRE_RECORD(Name, adConfig);       \
  }

// Used by MaxSettings and, through AdUnitOnlySettings, by adMobMediation, so a field added here
// shows up in both.
struct AdUnitTriple {
  Text bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId;
  OPTIONAL_RECORD(AdUnitTriple, bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId);
};

struct Waterfall3Fields {
  // The switch is not marked Optional while the unit ids are, so it can come without them.
  bool enabled{};
  Text interstitialHighUnitId, interstitialMediumUnitId, interstitialMainUnitId;
  WIRE_RECORD(Waterfall3Fields, enabled, Optional(interstitialHighUnitId),
              Optional(interstitialMediumUnitId), Optional(interstitialMainUnitId));
};

// Follows the rule of Waterfall3Fields: enabled is unmarked and the ids are Optional.
struct NeftaFields {
  bool enabled{};
  Text appId, interstitialBUnitId, rewardedBUnitId;
  WIRE_RECORD(NeftaFields, enabled, Optional(appId), Optional(interstitialBUnitId),
              Optional(rewardedBUnitId));
};

struct CloudXFields {
  Text appKey, bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId;
  // Only the key is marked Secret; the unit ids are plain.
  OPTIONAL_RECORD(CloudXFields, Secret(appKey), bannerAdUnitId, interstitialAdUnitId,
                  rewardedAdUnitId);
};

struct AppOpenAdsFields {
  Text adUnitId;
  OPTIONAL_RECORD(AppOpenAdsFields, adUnitId);
};

// The slots have names of their own, so this record cannot share AdUnitTriple.
struct AmazonApsFields {
  Text appId, bannerSlotId, videoInterstitialSlotId, rewardedVideoSlotId;
  OPTIONAL_RECORD(AmazonApsFields, appId, bannerSlotId, videoInterstitialSlotId,
                  rewardedVideoSlotId);
};

struct AdMobBackfillFields {
  Text bannerAdUnitId, interstitialAdUnitId;
  // Rewarded ads can have several units here, while banners and interstitials have one each. The
  // list is not marked Optional.
  Array<std::string> rewardedAdUnitIds;
  WIRE_RECORD(AdMobBackfillFields, Optional(bannerAdUnitId), Optional(interstitialAdUnitId),
              rewardedAdUnitIds);
};

// Each of these lines makes a struct with two optional members, android and ios, of the type given
// second. They must come after the field records that they wrap and before the network settings
// built on them. The semicolon that ends the struct comes from the use, not from the macro.
PLATFORM_VALUES(PlatformValuesString, std::string);
PLATFORM_VALUES(PlatformValuesAdUnitTriple, AdUnitTriple);
PLATFORM_VALUES(PlatformValuesWaterfall3Fields, Waterfall3Fields);
PLATFORM_VALUES(PlatformValuesNeftaFields, NeftaFields);
PLATFORM_VALUES(PlatformValuesCloudXFields, CloudXFields);
PLATFORM_VALUES(PlatformValuesAppOpenAdsFields, AppOpenAdsFields);
PLATFORM_VALUES(PlatformValuesAmazonApsFields, AmazonApsFields);
PLATFORM_VALUES(PlatformValuesAdMobBackfillFields, AdMobBackfillFields);

// Each of these makes a struct whose one member is adConfig, which adds a level: in
// AppOpenAdsSettings the Android unit lies at adConfig, android, adUnitId.
NETWORK_SETTINGS(AdUnitOnlySettings, PlatformValuesAdUnitTriple);
NETWORK_SETTINGS(CloudXSettings, PlatformValuesCloudXFields);
NETWORK_SETTINGS(AppOpenAdsSettings, PlatformValuesAppOpenAdsFields);
NETWORK_SETTINGS(AmazonApsSettings, PlatformValuesAmazonApsFields);
NETWORK_SETTINGS(AdMobBackfillSettings, PlatformValuesAdMobBackfillFields);

#undef PLATFORM_VALUES
#undef NETWORK_SETTINGS

// Written out by hand because it has two more parts beside adConfig. None of the three is marked
// Optional.
struct MaxSettings {
  std::optional<PlatformValuesAdUnitTriple> adConfig;
  std::optional<PlatformValuesWaterfall3Fields> waterfall3;
  std::optional<PlatformValuesNeftaFields> nefta;
  WIRE_RECORD(MaxSettings, adConfig, waterfall3, nefta);
};

struct AdsSettings {
  std::optional<PlatformValuesString> mediationConfig;
  std::optional<MaxSettings> max;
  std::optional<AdUnitOnlySettings> adMobMediation;
  std::optional<CloudXSettings> cloudX;
  std::optional<AppOpenAdsSettings> appOpenAds;
  std::optional<AmazonApsSettings> amazonAps;
  std::optional<AdMobBackfillSettings> adMobBackfill;
  // The network parts are marked Optional, so a game can leave out a network; mediationConfig has
  // no such mark.
  WIRE_RECORD(AdsSettings, mediationConfig, Optional(max), Optional(adMobMediation),
              Optional(cloudX), Optional(appOpenAds), Optional(amazonAps), Optional(adMobBackfill));
};

// Names the platform in each field and does not use PlatformValuesString, which would nest the ids
// under android and ios.
struct GoogleMobileAdsSettings {
  Text androidAppId, iosAppId;
  OPTIONAL_RECORD(GoogleMobileAdsSettings, androidAppId, iosAppId);
};

struct FacebookSettings {
  Text facebookAppId, clientToken;
  // The client token is marked Secret, while the app id is not.
  OPTIONAL_RECORD(FacebookSettings, facebookAppId, Secret(clientToken));
};

struct ApplovinSettings {
  Text sdkKey;
  OPTIONAL_RECORD(ApplovinSettings, Secret(sdkKey));
};

struct AdjustSettings {
  Text appToken;
  OPTIONAL_RECORD(AdjustSettings, Secret(appToken));
};

struct CommonSettings {
  std::optional<GoogleMobileAdsSettings> googleMobileAds;
  std::optional<FacebookSettings> facebook;
  std::optional<ApplovinSettings> applovin;
  std::optional<AdjustSettings> adjust;
  Text encryptionCustomKey;
  // encryptionCustomKey carries both marks: it may be missing, and it is a secret. The four SDK
  // parts are unmarked, though they can be empty in memory.
  WIRE_RECORD(CommonSettings, googleMobileAds, facebook, applovin, adjust,
              Secret(Optional(encryptionCustomKey)));
};

struct GameSettingsDocument {
  std::optional<CommonSettings> common;
  std::optional<AdsSettings> ads;
  WIRE_RECORD(GameSettingsDocument, common, ads);
};

// Adds the outer level "gameSettings", so the document is reached through this member.
struct GameSettingsEnvelope {
  std::optional<GameSettingsDocument> gameSettings;
  WIRE_RECORD(GameSettingsEnvelope, gameSettings);
};

}  // namespace pondero::backend::game_api
