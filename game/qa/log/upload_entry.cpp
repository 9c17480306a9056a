/*
 * Builds the upload form of one log record. ToRequest writes the record's fields over a request
 * the caller has already begun, flattens the metadata through ToPrimitiveValues and, for an ad
 * record, adds the ad part. The description and the metadata strings pass through WithoutSecrets
 * on the way.
 */
#include "game/qa/log/upload_entry.h"

#include <cctype>

#include "engine/base/strings.h"
#include "game/backend/rest/client_utils.h"

namespace pondero {
namespace {

using backend::game_api::AdLogRequest;
using backend::game_api::TestLogRequest;

// A missing revenue or latency goes out as 0, so it reads the same as a real zero.
AdLogRequest ToAdRequest(const AdLogMessage& ad) {
  return {.type = ad.adEventType,
          .mediation = ad.mediation,
          .adType = ad.adType,
          .adUnit = ad.adUnit,
          .network = ad.network,
          .revenue = ad.revenue.value_or(0),
          .currency = ad.currency,
          .placement = ad.placement,
          .errorCode = ad.errorCode,
          .errorMessage = ad.errorMessage,
          .latencyMs = ad.latencyMs.value_or(0)};
}

// The backend knows one kind of interstitial.
void MoveInterstitialLevelToMetadata(TestLogRequest& entry) {
  using namespace LogConstants::AdType;  // NOLINT(google-build-using-namespace)
  if (!entry.ad || !entry.metadata) return;
  if (entry.ad->adType != InterstitialMedium && entry.ad->adType != InterstitialHigh) return;
  // Must run before adType is overwritten, since the level is read from it: InterstitialHigh gives
  // "high" and then becomes Interstitial.
  entry.metadata->Set("interstitialLevel",
                      entry.ad->adType == InterstitialHigh ? "high" : "medium");
  entry.ad->adType = Interstitial;
}

bool IsTokenSymbol(unsigned char symbol) {
  return std::isalnum(symbol) || symbol == '-' || symbol == '_' || symbol == '.';
}

}  // namespace

TestLogRequest ToRequest(const LogMessage& record, TestLogRequest entry) {
  entry.id = record.Id;
  entry.timestamp = record.LogTime;
  entry.severity = record.Severity() == LogSeverity::Warn ? "warning" : ToLower(record.Severity());
  entry.category = record.Category();
  entry.eventName = record.LogType;
  entry.message = WithoutSecrets(record.Description());
  entry.metadata = ToPrimitiveValues(record.LogData);
  if (const auto* ad = dynamic_cast<const AdLogMessage*>(&record)) {
    entry.ad = ToAdRequest(*ad);
    // Needs the metadata set above: if that were assigned later, it would wipe out the
    // interstitial level.
    MoveInterstitialLevelToMetadata(entry);
  }
  return entry;
}

Json ToPrimitiveValues(const Json& values) {
  Json primitives = Json::Object();
  for (const auto& [name, value] : values.Members()) {
    if (value.IsArray() || value.IsObject()) {
      primitives.Set(name, WithoutSecrets(value.Dump()));
    } else {
      primitives.Set(name, value.IsString() ? WithoutSecrets(value.Text()) : value);
    }
  }
  return primitives;
}

std::string WithoutSecrets(std::string text) {
  constexpr std::string_view kTokenStart = "eyJ";  // '{"' in base 64
  for (size_t at = 0; (at = text.find(kTokenStart, at)) != std::string::npos;) {
    const auto start = text.begin() + static_cast<ptrdiff_t>(at);
    const auto end = std::find_if_not(start, text.end(), IsTokenSymbol);
    // A signed token has three parts joined by dots: "eyJa.b.c" holds two dots and becomes "***",
    // while "eyJabc" holds none and is skipped whole.
    if (std::count(start, end, '.') >= 2) {
      text.replace(start, end, "***");
    } else {
      // The run holds at least the three characters of the start mark, so the search moves forward
      // and the loop ends.
      at += end - start;
    }
  }
  return backend::ClientUtils::MaskSecrets(std::move(text));
}

}  // namespace pondero
