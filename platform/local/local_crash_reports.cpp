/*
 * Appends each breadcrumb and custom key to a log in the data folder, as a JSON object with its
 * UTC time.
 */
#include "platform/local/local_crash_reports.h"

#include "engine/base/date_time.h"
#include "engine/base/paths.h"

namespace platform {

using namespace engine;

LocalCrashReports::LocalCrashReports() : _log(DataPath("breadcrumbs.jsonl"), 64 << 10) {}

void LocalCrashReports::LogBreadcrumb(const std::string& message) {
  _log.Append(Json::Object({{"time", DateTime::UtcNow().ToIso()}, {"message", message}}));
}

// Setting a key again adds another entry, so the last one holds its current value.
void LocalCrashReports::SetCustomKey(const std::string& key, const std::string& value) {
  _log.Append(Json::Object({{"time", DateTime::UtcNow().ToIso()}, {"key", key}, {"value", value}}));
}

}  // namespace platform
