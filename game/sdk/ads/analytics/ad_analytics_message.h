/*
 * Defines the records an ad can leave in the backend's event log and the one envelope they travel
 * in. Each record names its type in kLogType and lists its members in JSON_FIELDS; building an
 * AdAnalyticsMessage from it copies out both. The service handles only the envelope, so a new kind
 * of record needs no new sending code.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

namespace pondero {

// Record fields are free text, so nothing checks them against these spellings.
struct AdAnalyticsConstants {
  static constexpr auto Max = "max";
  static constexpr auto AdMob = "admob";
  static constexpr auto AdmobBackfill = "admobbackfill";

  static constexpr auto Interstitial = "interstitial";
  static constexpr auto InterstitialMedium = "interstitial_medium";
  static constexpr auto InterstitialHigh = "interstitial_high";
  static constexpr auto Rewarded = "rewarded";
  static constexpr auto Banner = "banner";
};

// One moment in an ad's life, for the backend's event log. Made from any of the records below.
struct AdAnalyticsMessage {
  using Text = std::optional<std::string>;

  template <class Record>
    requires requires { Record::kLogType; }
  // Not explicit, so a record can be passed straight to LogEvent. The Json is made here, and later
  // changes to the record do not reach it.
  AdAnalyticsMessage(const Record& record) : LogType(Record::kLogType), LogData(ToJson(record)) {}

  std::string LogType;
  Json LogData;
  // Stamped when the message is built, not when it is posted.
  DateTime LogTime = DateTime::UtcNow();
};

struct AdAnalyticsLoadedMessage {
  static constexpr auto kLogType = "AD_LOADED";
  AdAnalyticsMessage::Text mediation, adType, network, adUnit, requestId, sdkRequestId;
  // Optional, so that an unmeasured load differs from one of 0 ms.
  std::optional<int64_t> loadDurationMs;
  JSON_FIELDS(mediation, adType, network, adUnit, requestId, sdkRequestId, loadDurationMs)
};

struct AdAnalyticsLoadFailedMessage {
  static constexpr auto kLogType = "AD_LOAD_FAILED";
  AdAnalyticsMessage::Text mediation, adType, adUnit, errorMessage, requestId, sdkRequestId;
  std::optional<int64_t> loadDurationMs;
  // DescribeEvent reads adType and errorMessage back by these names; rename them in both places.
  JSON_FIELDS(mediation, adType, adUnit, errorMessage, requestId, sdkRequestId, loadDurationMs)
};

struct AdAnalyticsShownMessage {
  static constexpr auto kLogType = "AD_SHOWN";
  AdAnalyticsMessage::Text mediation, adType, network, adUnit, requestId, sdkRequestId;
  JSON_FIELDS(mediation, adType, network, adUnit, requestId, sdkRequestId)
};

struct AdAnalyticsFailedMessage {
  static constexpr auto kLogType = "AD_FAILED";
  AdAnalyticsMessage::Text mediation, adType, network, adUnit, errorMessage, requestId,
      sdkRequestId;
  JSON_FIELDS(mediation, adType, network, adUnit, errorMessage, requestId, sdkRequestId)
};

struct AdAnalyticsRevenueMessage {
  static constexpr auto kLogType = "AD_REVENUE";
  AdAnalyticsMessage::Text mediation, adType, network;
  // Not optional: a revenue left unset is the same as a revenue of 0.
  double revenue = 0;
  AdAnalyticsMessage::Text currency, adUnit, placement, revenuePrecision, requestId, sdkRequestId,
      offerId;
  JSON_FIELDS(mediation, adType, network, revenue, currency, adUnit, placement, revenuePrecision,
              requestId, sdkRequestId, offerId)
};

}  // namespace pondero
