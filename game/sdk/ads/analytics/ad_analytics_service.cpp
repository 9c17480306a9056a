/*
 * Turns ad messages into flat Json documents and posts them to the event log. InitAsync must first
 * wait for the backend and see that there is a session; until then Post drops what it is given.
 * After that, both logging calls go through Post, which checks the switch, has BuildDocument merge
 * message, session and context, and starts SendAsync without waiting for it. Failures end as
 * warnings in the log, since callers get no result.
 */
#include "game/sdk/ads/analytics/ad_analytics_service.h"

#include "engine/async/wait.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/services/game/event_log.h"
#include "game/backend/session/tarvo_api.h"

namespace pondero {
namespace {

// Takes its arguments by value because the coroutine can outlive the call: Post's document is a
// local that is gone once Post returns.
Task<> SendAsync(std::optional<std::string> indexName, Json document) {
  const std::string label = AdAnalyticsService::DescribeEvent(document);
  Log::Info("[AdAnalytics] SendAsync: POST {} {}", indexName ? "CustomIndex" : "IndexAdEvent",
            label);
  // Post does not await this task, so a failed request has to be caught here; the catch in SafeRun
  // covers only work done before it returns.
  try {
    auto api = ApiUtil::EventLogApi();
    // With an index name the document goes to that index, without one to the ad event index.
    co_await (indexName ? api.IndexEventAsync(indexName, document)
                        : api.IndexAdEventAsync(document));
    Log::Info("[AdAnalytics] SendAsync: POST OK {}", label);
  } catch (const std::exception& error) {
    Log::Warning("[AdAnalytics] SendAsync: POST failed {} {}: {}", label, ErrorTypeName(error),
                 error.what());
  }
}

void SafeFail(std::string_view methodName, const std::exception& error) {
  Log::Warning("[AdAnalytics] {} failed: {}: {}", methodName, ErrorTypeName(error), error.what());
}

}  // namespace

// Catches only what derives from std::exception; anything else thrown by the work still reaches
// the caller.
void SafeRun(std::string_view methodName, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    SafeFail(methodName, error);
  }
}

AdAnalyticsService& AdAnalyticsService::Instance() { return Global<AdAnalyticsService>(); }

Task<> AdAnalyticsService::InitAsync() {
  if (_initialized) co_return Log::Info("[AdAnalytics] InitAsync: already initialized, skipping.");
  Log::Info("[AdAnalytics] InitAsync: starting.");
  try {
    if (!TarvoApi::IsServicesCreated()) {
      Log::Info("[AdAnalytics] InitAsync: waiting for TarvoApi.ServicesCreated...");
      co_await WaitUntil(&TarvoApi::IsServicesCreated);
    }
    IEventLogSession& session = Seam<IEventLogSession>();
    // A session that already has an id is kept, so that events stay under the same session_id.
    if (session.SessionId().IsEmpty()) {
      Log::Info("[AdAnalytics] InitAsync: creating session...");
      co_await session.CreateSessionAsync();
      Log::Info("[AdAnalytics] InitAsync: session created, id={}", session.SessionId().ToString());
    } else {
      Log::Info("[AdAnalytics] InitAsync: reusing existing session id={}",
                session.SessionId().ToString());
    }
    // Set last, so no event is posted without this step done. After a failure it stays false, and
    // a later call goes through the steps again.
    _initialized = true;
    Log::Info("[AdAnalytics] InitAsync: ready.");
  } catch (const std::exception& error) {
    Log::Warning("[AdAnalytics] InitAsync: failed, events will be dropped this launch. {}: {}",
                 ErrorTypeName(error), error.what());
  }
}

void AdAnalyticsService::LogEvent(const AdAnalyticsMessage& message) {
  Post("LogEvent", std::nullopt, message);
}

void AdAnalyticsService::LogCustomEvent(const std::string& indexName,
                                        const AdAnalyticsMessage& message) {
  Post("LogCustomEvent", indexName, message);
}

void AdAnalyticsService::Post(std::string_view operation, std::optional<std::string> indexName,
                              const AdAnalyticsMessage& message) {
  // Capturing by reference works because SafeRun runs the work before it returns.
  SafeRun(operation, [&] {
    // The getter is asked for each event once initialized, so the switch can change during a run.
    // An empty getter would throw here, and SafeRun would drop the event with a warning.
    if (!_initialized || !LoggingEnabledGetter()) {
      return Log::Info("[AdAnalytics] LogEvent: dropped ({}) type={}",
                       _initialized ? "kill switch off" : "not initialized", message.LogType);
    }
    const Json document = BuildDocument(message);
    Log::Info("[AdAnalytics] LogEvent: queueing type={} payload={}", message.LogType,
              DumpDict(document));
    SendAsync(indexName, document);
  });
}

// The order sets who wins: type, time and session_id overwrite record members of the same name,
// while the context only fills gaps. A context with its own session_id, for example, does not
// replace the one set here.
Json AdAnalyticsService::BuildDocument(const AdAnalyticsMessage& message) const {
  Json document = message.LogData;
  document.Set("type", message.LogType);
  document.Set("time", message.LogTime.ToIso());
  document.Set("session_id", Seam<IEventLogSession>().SessionId().ToString());
  const Json context = ContextProvider ? ContextProvider() : Json();
  for (const auto& [name, value] : context.Members()) {
    // Null and empty context values are left out rather than sent as blank fields.
    if (!value.IsNull() && value != "" && !document.Has(name)) document.Set(name, value);
  }
  return document;
}

// For the log only: strings appear without quotes or escapes, as in {adType=banner,
// loadDurationMs=420}, so the result cannot be parsed back.
std::string AdAnalyticsService::DumpDict(const Json& document) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : document.Members()) {
    entries.push_back(name + "=" + (value.IsString() ? value.Text() : value.Dump()));
  }
  return "{" + Join(entries, ", ") + "}";
}

std::string AdAnalyticsService::DescribeEvent(const Json& document) {
  const std::string& type = document["type"].Text();
  std::string label = fmt::format("type={} adType={}", type, document["adType"].Text());
  // Only a failed load gets the error part, as in "type=AD_LOAD_FAILED adType=banner error=(none)"
  // when there is no message.
  if (type != AdAnalyticsLoadFailedMessage::kLogType) return label;
  const Json& error = document["errorMessage"];
  return label + " error=" + (error.IsNull() ? "(none)" : error.Text());
}

}  // namespace pondero
