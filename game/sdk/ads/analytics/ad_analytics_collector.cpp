/*
 * Ties the loading, showing and paying of an ad together by a request id and sends each step to
 * AdAnalyticsService. OnLoadAttempt opens a request for a mediation and ad unit, and the later
 * steps look it up by the same pair. Showing an ad freezes its id, so that revenue still finds it
 * after the next load has begun. Both SDKs' data are first brought into one Ad form, from which
 * the loaded, shown and revenue messages are filled. The requests are global state, shared by all
 * callers.
 */
#include "game/sdk/ads/analytics/ad_analytics_collector.h"

#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/config/sdk/remote_config_data.h"
#include "game/sdk/ads/analytics/ad_analytics_service.h"
#include "game/sdk/attribution/adjust_adapter.h"

namespace pondero {
namespace {

using Collector = AdAnalyticsCollector;

struct RequestState {
  std::string RequestId;
  DateTime LoadStartedAtUtc;
  // Empty until the first ad of the unit is shown. It outlives new load attempts and is replaced
  // at the next show.
  std::optional<std::string> shownRequestId;
};

// The key holds the mediation as well as the unit, so equal unit ids under two mediations do not
// mix.
struct Requests {
  std::map<std::pair<std::string, std::string>, RequestState> byUnit;
};

// Null means that no load attempt was recorded for the pair; the getters turn that into nullopt.
RequestState* FindRequest(const std::string& mediation, const std::string& adUnit) {
  auto& requests = Global<Requests>().byUnit;
  const auto found = requests.find({mediation, adUnit});
  return found == requests.end() ? nullptr : &found->second;
}

std::optional<std::string> IfKnown(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

void AddMessage(const AdAnalyticsMessage& message) {
  AdAnalyticsService::Instance().LogEvent(message);
}

void AddCustomMessage(const std::string& indexName, const AdAnalyticsMessage& message) {
  AdAnalyticsService::Instance().LogCustomEvent(indexName, message);
}

// The order of the tests matters: a format such as "rewarded_inter" contains both words and has to
// count as rewarded. The text must already be in lower case. An empty result means the format is
// not to be logged.
std::string AdTypeOfFormat(const std::string& format, bool withBanners) {
  if (Contains(format, "rewarded")) return AdAnalyticsConstants::Rewarded;
  if (Contains(format, "inter")) return AdAnalyticsConstants::Interstitial;
  return withBanners && Contains(format, "banner") ? AdAnalyticsConstants::Banner : "";
}

}  // namespace

void Collector::OnLoadAttempt(Name mediation, Name adUnit) {
  if (adUnit.empty()) return;
  // Creates the entry at the first attempt and reuses it afterwards. Only the id and the start
  // time are replaced; shownRequestId stays for the ad that may still be on screen.
  RequestState& request = Global<Requests>().byUnit[{mediation, adUnit}];
  request.RequestId = Guid::New().ToString();
  request.LoadStartedAtUtc = DateTime::UtcNow();
}

Collector::Text Collector::GetRequestId(Name mediation, Name adUnit) {
  const RequestState* request = FindRequest(mediation, adUnit);
  return request ? Text(request->RequestId) : std::nullopt;
}

// Measures up to the moment of the call, so it gives the load time only if asked right when the
// load ends.
std::optional<int64_t> Collector::GetLoadDurationMs(Name mediation, Name adUnit) {
  const RequestState* request = FindRequest(mediation, adUnit);
  if (!request) return std::nullopt;
  return static_cast<int64_t>((DateTime::UtcNow() - request->LoadStartedAtUtc).TotalMilliseconds());
}

void Collector::FreezeImpressionRequestId(Name mediation, Name adUnit) {
  if (auto* request = FindRequest(mediation, adUnit)) request->shownRequestId = request->RequestId;
}

// Say request A is shown and then load B begins: RequestId is now B, but this still returns A.
// Before any show it falls back to the current id.
Collector::Text Collector::GetImpressionRequestId(Name mediation, Name adUnit) {
  const RequestState* request = FindRequest(mediation, adUnit);
  return request ? Text(request->shownRequestId.value_or(request->RequestId)) : std::nullopt;
}

Collector::Ad Collector::Of(MaxInfo info, Name adType) {
  return {Names::Max, adType, info.adUnitId, IfKnown(info.networkName), IfKnown(info.creativeId)};
}

Collector::Ad Collector::Of(Name mediation, Name adType, Name adUnit, Response response) {
  // Without a response the network and the SDK's request id stay empty; LogLoaded then writes
  // "Unknown" as the network.
  if (!response) return {mediation, adType, adUnit};
  return {mediation, adType, adUnit, IfKnown(response->adSourceName), response->responseId};
}

void Collector::LogLoaded(const Ad& ad) {
  AddMessage(AdAnalyticsLoadedMessage{ad.mediation, ad.adType, ad.network.value_or("Unknown"),
                                      ad.adUnit, GetRequestId(ad.mediation, ad.adUnit),
                                      ad.sdkRequestId, GetLoadDurationMs(ad.mediation, ad.adUnit)});
}

void Collector::LogShown(const Ad& ad) {
  // Frozen before the message is built, so the shown message and the later revenue carry the same
  // id.
  FreezeImpressionRequestId(ad.mediation, ad.adUnit);
  AddMessage(AdAnalyticsShownMessage{ad.mediation, ad.adType, ad.network, ad.adUnit,
                                     GetImpressionRequestId(ad.mediation, ad.adUnit),
                                     ad.sdkRequestId});
}

void Collector::LogAdLoadFailure(Name mediation, Name adType, Name adUnit, Text errorMessage) {
  // A failed load passes no SDK request id, but it still has our own id and the time spent.
  AddMessage(AdAnalyticsLoadFailedMessage{mediation, adType, adUnit, errorMessage,
                                          GetRequestId(mediation, adUnit), std::nullopt,
                                          GetLoadDurationMs(mediation, adUnit)});
}

void Collector::LogInterstitialDisplayFailed(Name mediation, Name adUnit, Text network,
                                             Text errorMessage, Name adType) {
  AddMessage(AdAnalyticsFailedMessage{mediation, adType, network, adUnit, errorMessage,
                                      GetImpressionRequestId(mediation, adUnit)});
}

bool Collector::ShouldLogAdRevenue(Name mediation) {
  // No offer id means no revenue messages for any mediation. With one, each mediation has its own
  // switch in the remote config, and a name other than these three is refused.
  if (AdjustAdapter::OfferIdInfo().empty()) return false;
  const AdRevenueEventConfig config = RemoteConfigData::AdRevenueEventConfig.Value();
  return (mediation == Names::Max && config.max) || (mediation == Names::AdMob && config.adMob) ||
         (mediation == Names::AdmobBackfill && config.adMobBackfill);
}

void Collector::LogAdMobAdRevenue(const Text& indexName, const platform::AdValue& value,
                                  Name adType, Name mediation, Name adUnit, Response response) {
  SafeRun("LogAdMobAdRevenue", [&] {
    if (!ShouldLogAdRevenue(mediation)) return;
    LogRevenue(indexName, Of(mediation, adType, adUnit, response),
               {.revenue = value.Amount(),
                .currency = IfKnown(value.currencyCode),
                .revenuePrecision = value.precision});
  });
}

void Collector::LogMaxAdRevenue(const Text& indexName, MaxInfo info) {
  SafeRun("LogMaxAdRevenue", [&] {
    if (!ShouldLogAdRevenue(Names::Max)) return;
    const std::string format = ToLower(info.adFormat);
    // Banner revenue is logged only under an index name. Without one a banner gets an empty type
    // and the function returns below.
    const std::string adType = AdTypeOfFormat(format, indexName.has_value());
    if (indexName) {
      Log::Info("[ADANALYTIC] Ad format: {}", format);
      Log::Info("[ADANALYTIC] Ad type: {}", adType);
      if (!adType.empty()) Log::Info("[ADANALYTIC] Ad unit id: {}", info.adUnitId);
    }
    if (adType.empty()) return;
    LogRevenue(indexName, Of(info, adType),
               {.network = IfKnown(info.networkName),
                .revenue = info.revenue,
                .placement = IfKnown(info.placement),
                .revenuePrecision = info.revenuePrecision});
  });
}

// Completes a message in which the callers have set only the payment's own details. An unset
// network becomes "Unknown" and an unset currency "USD", which is the case for MAX revenue, since
// LogMaxAdRevenue passes no currency.
void Collector::LogRevenue(const Text& indexName, const Ad& ad, AdAnalyticsRevenueMessage payment) {
  payment.mediation = ad.mediation;
  payment.adType = ad.adType;
  payment.network = payment.network.value_or("Unknown");
  payment.currency = payment.currency.value_or("USD");
  payment.adUnit = ad.adUnit;
  payment.requestId = GetImpressionRequestId(ad.mediation, ad.adUnit);
  payment.sdkRequestId = ad.sdkRequestId;
  // The offer id is added only to messages for a named index.
  if (!indexName) return AddMessage(payment);
  payment.offerId = AdjustAdapter::OfferIdInfo();
  AddCustomMessage(*indexName, payment);
}

}  // namespace pondero
