/*
 * Turns ad reports into QA log records by two routes. Loads, displays, failures and revenue become
 * an AdLogMessage: AdEvent or MaxEvent fills in the common fields, one of the Send helpers adds
 * what is special to the event, and Send hands the result to LogDeliveryService. Show requests,
 * show results and block reports go through Record with their own JSON members instead. The block
 * reports also read and change _adBlocks, so that a repeated block is not recorded again before a
 * reset.
 */
#include "game/libs/logging/tarvo_logger.h"
#include "game/qa/log/log_delivery_service.h"
#include "game/qa/log/tarvo_logging_collector.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/mediation_sdk.h"

namespace pondero {
namespace {

using platform::AdError;
using platform::AdResponseInfo;
using platform::MediatedAdInfo;
using Text = ISdkQaLog::Text;
using OptionalText = ISdkQaLog::OptionalText;

constexpr auto kMax = LogConstants::Mediation::Max;
// Stands in when a revenue report names no currency, and is what LogMaxAdRevenue passes every
// time.
constexpr auto kDefaultCurrency = "USD";

// The SDKs give an empty text for what they do not know.
LogMessage::Text IfKnown(Text text) { return text.empty() ? LogMessage::Text() : text; }

// Fills the fields that all ad events share. An empty network is left unset, while the ad unit is
// stored as given, even when empty. The failure methods that have no response pass no network at
// all.
AdLogMessage AdEvent(const char* type, Text mediation, Text adType, Text adUnitId,
                     Text network = {}) {
  AdLogMessage record(type, mediation, adType);
  record.adUnit = adUnitId;
  record.network = IfKnown(network);
  return record;
}

// Takes ad unit, network and placement from info, so a new event of this kind needs just its type
// and ad type. An empty placement is left unset.
AdLogMessage MaxEvent(const char* type, Text adType, const MediatedAdInfo& info) {
  AdLogMessage record = AdEvent(type, kMax, adType, info.adUnitId, info.networkName);
  record.placement = IfKnown(info.placement);
  return record;
}

// The record is moved into a shared message, so a caller must have set every field before this
// call.
void Send(AdLogMessage record) {
  LogDeliveryService::AddMessage(std::make_shared<AdLogMessage>(std::move(record)));
}

void SendLoad(AdLogMessage record, int64_t latencyMs) {
  record.latencyMs = latencyMs;
  Send(std::move(record));
}

void SendFailure(AdLogMessage record, OptionalText code, Text message) {
  record.errorCode = code;
  record.errorMessage = message;
  Send(std::move(record));
}

// An empty currency becomes the default: "" with 0.02 is recorded as 0.02 USD, while "EUR" stays
// "EUR". The precision goes into LogData, and its key is set even when the SDK did not give one.
void SendRevenue(AdLogMessage record, double amount, Text currency, Text precision) {
  record.revenue = amount;
  record.currency = IfKnown(currency).value_or(kDefaultCurrency);
  record.LogData.Set("revenuePrecision", OrNull(IfKnown(precision)));
  Send(std::move(record));
}

// Compares the SDK's format name exactly: "INTER" gives Interstitial and "REWARDED" gives
// Rewarded. Every other text, an empty one included, counts as Banner.
const char* AdTypeOf(const MediatedAdInfo& info) {
  if (info.adFormat == "INTER") return LogConstants::AdType::Interstitial;
  return info.adFormat == "REWARDED" ? LogConstants::AdType::Rewarded
                                     : LogConstants::AdType::Banner;
}

}  // namespace

// The block reason decides readiness. With the reason "cooldown" the text ends in "not ready:
// cooldown" and ready is false; without a reason it ends in "ready" and ready is true.
void TarvoLoggingCollector::LogAdShowRequested(OptionalText mediation, Text adType,
                                               OptionalText blockReason) {
  Record(TestLogType::AdShowRequested, "ad_request", LogSeverity::Info,
         adType + " show requested, " + (blockReason ? "not ready: " + *blockReason : "ready"),
         {{"adType", adType},
          {"mediation", OrNull(mediation)},
          {"ready", !blockReason},
          {"reason", OrNull(blockReason)}});
}

void TarvoLoggingCollector::LogAdShowResult(OptionalText mediation, Text adType, bool shown) {
  Record(TestLogType::AdShowResult, "ad_request", LogSeverity::Info,
         fmt::format("{} show result returned to game: {}", adType, TrueOrFalse(shown)),
         {{"adType", adType}, {"mediation", OrNull(mediation)}, {"shown", shown}});
}

// A block is identified by network, ad type and index alone. A second report with the same three
// but another reason is dropped until ResetAdBlockLogs.
void TarvoLoggingCollector::LogAdBlocked(Text network, Text adType, int adIndex, Text reason,
                                         Text deviceModel, int ramMb) {
  // Must come before the insert. Otherwise a block reported while logging is off would count as
  // recorded and be missing once logging is on.
  if (!LogDeliveryServiceEnabled()) return;
  // The insert both tests and marks: second is false when the key was already there. The
  // separators keep the parts apart, as in "net|Banner|2".
  if (!_adBlocks.keys.insert(fmt::format("{}|{}|{}", network, adType, adIndex)).second) return;
  Record(TestLogType::AdBlocked, "adblock", LogSeverity::Warn,
         fmt::format("{} {} blocked on this device ({}): model={} ram={}MB", network, adType,
                     reason, deviceModel, ramMb),
         {{"network", network},
          {"adType", adType},
          {"adIndex", adIndex},
          {"reason", reason},
          {"deviceModel", deviceModel},
          {"ramMb", ramMb}});
}

void TarvoLoggingCollector::LogAdBlockConfigError(Text error) {
  // The order of the two tests matters: while logging is off the || stops before the exchange, so
  // the flag stays false and the first error after switching on is still recorded. After that the
  // exchange returns true and repeats end here.
  if (!LogDeliveryServiceEnabled() || std::exchange(_adBlocks.configError, true)) return;
  Record(TestLogType::AdBlockConfigError, "adblock", LogSeverity::Error,
         "Ad block list could not be read, nothing is blocked: " + error,
         {{"errorMessage", error}});
}

void TarvoLoggingCollector::LogMaxAdLoaded(Text adType, const MediatedAdInfo& info) {
  SendLoad(MaxEvent(AdLogType::Loaded, adType, info), info.latencyMs);
}

// There is no loaded ad to describe, so the ad unit comes from the caller and the numeric code
// becomes text, 204 turning into "204". From there it shares the path of LogAdLoadFailure.
void TarvoLoggingCollector::LogMaxAdLoadFailed(Text adType, Text adUnitId, const AdError& error) {
  LogAdLoadFailure(kMax, adType, adUnitId, std::to_string(error.code), error.message);
}

void TarvoLoggingCollector::LogMaxAdShown(Text adType, const MediatedAdInfo& info) {
  Send(MaxEvent(AdLogType::Shown, adType, info));
}

// Unlike a failed load, a failed show has an ad behind it, so the record keeps its network and
// placement.
void TarvoLoggingCollector::LogMaxAdShowFailed(Text adType, const AdError& error,
                                               const MediatedAdInfo& info) {
  SendFailure(MaxEvent(AdLogType::ShowFailed, adType, info), std::to_string(error.code),
              error.message);
}

// A type given by the caller wins over the one derived from info.adFormat.
void TarvoLoggingCollector::LogMaxAdRevenue(const MediatedAdInfo& info, OptionalText adType) {
  SendRevenue(MaxEvent(AdLogType::Revenue, adType.value_or(AdTypeOf(info)), info), info.revenue,
              kDefaultCurrency, info.revenuePrecision);
}

void TarvoLoggingCollector::LogAdMobAdLoaded(Text mediation, Text adType, Text adUnitId,
                                             const AdResponseInfo& response) {
  SendLoad(AdEvent(AdLogType::Loaded, mediation, adType, adUnitId, response.adSourceName),
           response.latencyMs);
}

void TarvoLoggingCollector::LogAdMobAdShown(Text mediation, Text adType, Text adUnitId,
                                            const AdResponseInfo& response) {
  Send(AdEvent(AdLogType::Shown, mediation, adType, adUnitId, response.adSourceName));
}

// Amount, currency and precision come from the value, and the network from the response that
// delivered the ad.
void TarvoLoggingCollector::LogAdMobAdRevenue(Text mediation, Text adType, Text adUnitId,
                                              const platform::AdValue& value,
                                              const AdResponseInfo& response) {
  SendRevenue(AdEvent(AdLogType::Revenue, mediation, adType, adUnitId, response.adSourceName),
              value.Amount(), value.currencyCode, value.precision);
}

// Without a response there is no network to name, so that field stays unset. The error code may be
// missing too; the message is stored as given.
void TarvoLoggingCollector::LogAdLoadFailure(Text mediation, Text adType, Text adUnitId,
                                             OptionalText errorCode, Text errorMessage) {
  SendFailure(AdEvent(AdLogType::LoadFailed, mediation, adType, adUnitId), errorCode, errorMessage);
}

void TarvoLoggingCollector::LogAdShowFailure(Text mediation, Text adType, Text adUnitId,
                                             OptionalText errorCode, Text errorMessage) {
  SendFailure(AdEvent(AdLogType::ShowFailed, mediation, adType, adUnitId), errorCode, errorMessage);
}

}  // namespace pondero
