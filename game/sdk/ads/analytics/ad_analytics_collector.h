#pragma once

#include <optional>
#include <string>

#include "game/sdk/ads/analytics/ad_analytics_message.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/mediation_sdk.h"

namespace pondero {

// Turns the moments of an ad's life into messages for the event log, tied together by a request id
// for each ad unit. Nothing here throws.
class AdAnalyticsCollector {
  using Name = const std::string&;
  using Text = std::optional<std::string>;
  using MaxInfo = const platform::MediatedAdInfo&;
  using Response = const std::optional<platform::AdResponseInfo>&;
  using Names = AdAnalyticsConstants;

 public:
  static constexpr auto AdRevenueIndexName = "ad-revenue-cvle";

  static void OnLoadAttempt(Name mediation, Name adUnit);
  static Text GetRequestId(Name mediation, Name adUnit);
  static std::optional<int64_t> GetLoadDurationMs(Name mediation, Name adUnit);
  // The next load may begin before the shown ad has paid, so its id is kept aside.
  static void FreezeImpressionRequestId(Name mediation, Name adUnit);
  static Text GetImpressionRequestId(Name mediation, Name adUnit);

  static void LogMaxInterstitialLoaded(MaxInfo info, Name adType = Names::Interstitial) {
    LogLoaded(Of(info, adType));
  }
  static void LogMaxRewardedLoaded(MaxInfo info) { LogLoaded(Of(info, Names::Rewarded)); }
  static void LogMaxInterstitialShown(MaxInfo info, Name adType = Names::Interstitial) {
    LogShown(Of(info, adType));
  }
  static void LogMaxRewardedShown(MaxInfo info) { LogShown(Of(info, Names::Rewarded)); }

  static void LogAdMobInterstitialLoaded(Name preloadId, Response response,
                                         Name adType = Names::Interstitial) {
    LogLoaded(Of(Names::AdMob, adType, preloadId, response));
  }
  static void LogAdMobRewardedLoaded(Name preloadId, Response response) {
    LogLoaded(Of(Names::AdMob, Names::Rewarded, preloadId, response));
  }
  static void LogAdMobInterstitialShown(Name adUnit, Response response,
                                        Name adType = Names::Interstitial) {
    LogShown(Of(Names::AdMob, adType, adUnit, response));
  }
  static void LogAdMobRewardedShown(Name adUnit, Response response) {
    LogShown(Of(Names::AdMob, Names::Rewarded, adUnit, response));
  }
  static void LogAdMobBackfillInterstitialLoaded(Name adUnit, Response response) {
    LogLoaded(Of(Names::AdmobBackfill, Names::Interstitial, adUnit, response));
  }
  static void LogAdMobBackfillRewardedLoaded(Name adUnit, Response response) {
    LogLoaded(Of(Names::AdmobBackfill, Names::Rewarded, adUnit, response));
  }

  static void LogAdLoadFailure(Name mediation, Name adType, Name adUnit, Text errorMessage);
  static void LogInterstitialDisplayFailed(Name mediation, Name adUnit, Text network,
                                           Text errorMessage, Name adType = Names::Interstitial);
  static void LogRewardedDisplayFailed(Name mediation, Name adUnit, Text network,
                                       Text errorMessage) {
    LogInterstitialDisplayFailed(mediation, adUnit, network, errorMessage, Names::Rewarded);
  }

  // Revenue is reported only for a player who came by an acquisition offer. Without an index name
  // it goes to the default index, and without the offer id.
  static bool ShouldLogAdRevenue(Name mediation);
  static void LogAdMobAdRevenue(const Text& indexName, const platform::AdValue& value, Name adType,
                                Name mediation, Name adUnit, Response response);
  static void LogMaxAdRevenue(const Text& indexName, MaxInfo info);

 private:
  // What either SDK tells of an ad.
  struct Ad {
    std::string mediation, adType, adUnit;
    Text network, sdkRequestId;
  };

  static Ad Of(MaxInfo info, Name adType);
  static Ad Of(Name mediation, Name adType, Name adUnit, Response response);
  static void LogLoaded(const Ad& ad);
  static void LogShown(const Ad& ad);
  static void LogRevenue(const Text& indexName, const Ad& ad, AdAnalyticsRevenueMessage payment);
};

}  // namespace pondero
