/*
 * Describes the ad networks, units and test switches of a build as plain data with JSON fields,
 * and gives trimmed access to them. Each platform has its own AdPlatformSettings, while the
 * waterfall and the test modes are shared. The raw fields keep their text as configured, so
 * callers that need a usable id should go through the getters. Activate publishes a copy that
 * Active then returns.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "game/sdk/ads/ad_types.h"

namespace pondero {

// Which networks one platform uses, and their identifiers. An empty id switches its format off.
struct AdPlatformSettings {
  // Enabled by default with empty ids, so the flag alone does not mean that a format can be
  // requested.
  struct Max {
    bool enabled = true;
    std::string banner, interstitial, rewarded;
    JSON_FIELDS(enabled, banner, interstitial, rewarded)
  };
  // Off by default, unlike the other networks that have a switch. IsNeftaActive also needs all
  // three ids.
  struct Nefta {
    bool enabled = false;
    std::string appId, interstitialB, rewardedB;
    JSON_FIELDS(enabled, appId, interstitialB, rewardedB)
  };
  // The plain ids serve the preload getters and the backfill ids the backfill ones. Rewarded
  // backfill is a list, so it can name several units.
  struct AdMob {
    bool enabled = true;
    std::string banner, interstitial, rewarded, appOpen, backfillBanner, backfillInterstitial;
    std::vector<std::string> backfillRewarded;
    JSON_FIELDS(enabled, banner, interstitial, rewarded, appOpen, backfillBanner,
                backfillInterstitial, backfillRewarded)
  };
  struct CloudX {
    bool enabled = true;
    std::string appKey, interstitial, rewarded;
    JSON_FIELDS(enabled, appKey, interstitial, rewarded)
  };
  // Has no enabled flag, so only its ids say whether it is configured.
  struct Amazon {
    std::string appId, banner, interstitial, rewarded;
    JSON_FIELDS(appId, banner, interstitial, rewarded)
  };

  // The default for Android; the ios member below replaces it.
  MediationType mediation = MediationType::AdmobMediation;
  Max max;
  Nefta nefta;
  AdMob adMob;
  CloudX cloudX;
  Amazon amazon;
  JSON_FIELDS(mediation, max, nefta, adMob, cloudX, amazon)
};

// The ad settings of the build. The getters answer for Android, with blanks trimmed.
class TarvoAdSettings {
 public:
  // The three ids make sense only together, as IsWaterfall3Active requires them all.
  struct Waterfall {
    bool enabled = true;
    std::string high, medium, main;
    JSON_FIELDS(enabled, high, medium, main)
  };

  // Preload and backfill getters share these, so in test mode both give the same unit for a
  // format.
  static constexpr auto AdMobBannerAdTestID = "test-banner";
  static constexpr auto AdMobInterstitialAdTestID = "test-interstitial";
  static constexpr auto AdMobRewardedAdTestID = "test-rewarded";
  static constexpr auto AdMobAppOpenAdTestID = "test-app-open";

  AdPlatformSettings android;
  // Only the mediation differs from the defaults; every other field keeps the value that
  // AdPlatformSettings gives it.
  AdPlatformSettings ios{.mediation = MediationType::MaxAndAdmob};
  Waterfall waterfall;
  // Changes what the AdMob getters return, but leaves the ids stored in android as they are.
  bool adMobTestMode = false;
  bool amazonTestMode = false;
  JSON_FIELDS(android, ios, waterfall, adMobTestMode, amazonTestMode)

  // The settings of the running mediation; until one starts, every id is empty.
  static const TarvoAdSettings& Active();
  // Copies the whole object into the global, so changes made to this one afterwards do not show in
  // Active until it is activated again.
  void Activate() const;

  MediationType AndroidMediation() const { return android.mediation; }
  MediationType IosMediation() const { return ios.mediation; }
  // These three report the switch alone; whether a unit id is present has to be checked through
  // its getter.
  bool IsUseMax() const { return android.max.enabled; }
  bool IsUseAdMob() const { return android.adMob.enabled; }
  bool IsUseCloudX() const { return android.cloudX.enabled; }

  std::string MaxBannerAdUnitId() const { return Id(android.max.banner); }
  std::string MaxInterstitialAdUnitId() const { return Id(android.max.interstitial); }
  std::string MaxRewardedAdUnitId() const { return Id(android.max.rewarded); }

  bool IsNeftaActive() const;
  std::string NeftaAppId() const { return Id(android.nefta.appId); }
  // The B units are stored under nefta and not under max, although the getters carry the MAX name.
  std::string MaxInterstitialAdUnitIdB() const { return Id(android.nefta.interstitialB); }
  std::string MaxRewardedAdUnitIdB() const { return Id(android.nefta.rewardedB); }

  bool IsWaterfall3Active() const;
  std::string MaxInterstitialAdHighUnitId() const { return Id(waterfall.high); }
  std::string MaxInterstitialAdMediumUnitId() const { return Id(waterfall.medium); }
  std::string MaxInterstitialAdMainUnitId() const { return Id(waterfall.main); }

  // In test mode these answer the test unit of their format.
  std::string AdMobPreloadBannerAdUnitId() const;
  std::string AdMobPreloadInterstitialAdUnitId() const;
  std::string AdMobPreloadRewardedAdUnitId() const;
  std::string AdMobBackfillBannerAdUnitId() const;
  std::string AdMobBackfillInterstitialAdUnitId() const;
  // An empty list means that no backfill unit is configured, which cannot happen in test mode.
  std::vector<std::string> AdMobBackfillRewardedAdUnitIds() const;
  std::string AdMobAppOpenAdUnitId() const;

  std::string CloudXAppKey() const { return Id(android.cloudX.appKey); }
  std::string CloudXInterstitialAdUnitId() const { return Id(android.cloudX.interstitial); }
  std::string CloudXRewardedAdUnitId() const { return Id(android.cloudX.rewarded); }

  // Reports the flag only; the Amazon ids below are the configured ones in either mode.
  bool IsAmazonTestModeActive() const { return amazonTestMode; }
  std::string AmazonAppId() const { return Id(android.amazon.appId); }
  std::string AmazonBannerSlotId() const { return Id(android.amazon.banner); }
  std::string AmazonVideoInterstitialSlotId() const { return Id(android.amazon.interstitial); }
  std::string AmazonRewardedVideoSlotId() const { return Id(android.amazon.rewarded); }

 private:
  // Trims when called, not when the settings are loaded, and returns a new string each time.
  static std::string Id(const std::string& text);
  static std::vector<std::string> NormalizeList(const std::vector<std::string>& ids);
};

}  // namespace pondero
