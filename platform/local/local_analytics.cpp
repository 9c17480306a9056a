/*
 * Writes analytics records to a bounded log file, subject to two permissions. Events and user
 * properties are stamped with the time and go to Record, which holds them while collection is
 * undecided, writes them when both collection and storage are allowed, and otherwise drops them.
 */
#include "platform/local/local_analytics.h"

#include <utility>

#include "engine/base/date_time.h"
#include "engine/base/paths.h"

namespace platform {

using namespace engine;

namespace {

constexpr uintmax_t kMaxFileBytes = 4 << 20;
// Once this many wait, newer records are dropped and the earliest kept.
constexpr size_t kMaxWaiting = 1000;

Json Stamped() { return Json::Object({{"time", DateTime::UtcNow().ToIso()}}); }

}  // namespace

LocalAnalytics::LocalAnalytics() : _log(DataPath("analytics.jsonl"), kMaxFileBytes) {}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  Json values = Json::Object();
  for (const AnalyticsParameter& parameter : parameters)
    values.Set(parameter.name, parameter.value);
  Record(Stamped().Set("event", name).Set("params", std::move(values)));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Record(Stamped().Set("user_property", name).Set("value", value));
}

void LocalAnalytics::SetConsent(const ConsentMode& consent) {
  // Checked when a record is written, so waiting records follow the value in force when
  // SetCollectionEnabled releases them.
  _mayStore = consent.analyticsStorage;
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
  _isCollecting = enabled;
  // The decision is stored first, so Record does not queue these again. They keep the time at
  // which they were logged.
  for (Json& record : std::exchange(_waiting, {})) Record(std::move(record));
}

void LocalAnalytics::ResetAnalyticsData() {
  _waiting.clear();
  _log.Erase();
}

void LocalAnalytics::Record(Json record) {
  if (!_isCollecting.has_value()) {
    if (_waiting.size() < kMaxWaiting) _waiting.push_back(std::move(record));
  } else if (*_isCollecting && _mayStore) {
    _log.Append(record);
    // User properties have no "event" key and are written without being announced.
    if (record.Has("event")) onEventRecorded(record["event"].Text(), record["params"]);
  }
}

}  // namespace platform
