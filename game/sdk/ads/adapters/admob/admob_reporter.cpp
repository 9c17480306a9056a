/*
 * Turns the ad events of an AdMob adapter into log lines, QA records and, for paid impressions, an
 * analytics report. WordsOf supplies two wordings for a format: record goes into the QA and
 * analytics entries, title into the text of messages. The methods are const and keep nothing
 * between calls, so none of them relies on another having run first.
 */
#include "game/sdk/ads/adapters/admob/admob_reporter.h"

#include "game/sdk/ads/analytics/ad_analytics_collector.h"
#include "game/sdk/ads/service/ad_block_helper.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {

void AdMobReporter::Loaded(AdFormat format, const std::string& adUnitId,
                           const platform::AdResponseInfo& response) const {
  SdkQaLog().LogAdMobAdLoaded(std::string(qaMediation), WordsOf(format).record, adUnitId, response);
}

// A missing error stands for a load event that came without an ad: the record then has no code,
// and the message is built here from the format's title.
void AdMobReporter::LoadFailed(AdFormat format, const std::string& adUnitId,
                               const std::optional<platform::AdError>& error) const {
  const AdFormatWords& words = WordsOf(format);
  SdkQaLog().LogAdLoadFailure(
      std::string(qaMediation), words.record, adUnitId,
      error ? std::optional(std::to_string(error->code)) : std::nullopt,
      error ? error->message
            : fmt::format("Unexpected error: {} load event fired with null ad", words.title));
}

void AdMobReporter::Shown(AdFormat format, const std::string& adUnitId,
                          const platform::AdResponseInfo& response) const {
  SdkQaLog().LogAdMobAdShown(std::string(qaMediation), WordsOf(format).record, adUnitId, response);
}

// Reports twice, once to QA and once as an error line under logName; a failed load writes only the
// QA record.
void AdMobReporter::ShowFailed(AdFormat format, const std::string& adUnitId,
                               const platform::AdError& error) const {
  SdkQaLog().LogAdShowFailure(std::string(qaMediation), WordsOf(format).record, adUnitId,
                              std::to_string(error.code), error.message);
  Write(LogLevel::Error, "{} ad failed to open full screen content with error : {}",
        WordsOf(format).title, Describe(error));
}

// One impression goes to three places: log, QA and analytics. The log prints the raw micros, so
// 2500 means 0.0025 of the currency unit. QA gets qaMediation and analytics gets
// analyticsMediation, and the two must not be swapped.
void AdMobReporter::Paid(AdFormat format, const AdMobPaidEvent& paid) const {
  const AdFormatWords& words = WordsOf(format);
  Log::Info("{} {} paid {} {}.", words.title, format == AdFormat::Banner ? "view" : "ad",
            paid.value.micros, paid.value.currencyCode);
  SdkQaLog().LogAdMobAdRevenue(std::string(qaMediation), words.record, paid.adUnitId, paid.value,
                               paid.responseInfo);
  AdAnalyticsCollector::LogAdMobAdRevenue(AdAnalyticsCollector::AdRevenueIndexName, paid.value,
                                          words.record, std::string(analyticsMediation),
                                          paid.adUnitId, paid.responseInfo);
}

bool IsAdMobBlocked(std::string_view adType, int adIndex) {
  return AdBlockHelper::IsAdTypeBlocked("admob", adType, adIndex);
}

std::string Describe(const platform::AdResponseInfo& response) {
  return fmt::format("{} from {}", response.responseId, response.adSourceName);
}

std::string Describe(const platform::AdError& error) {
  return fmt::format("{} (code {})", error.message, error.code);
}

}  // namespace pondero
