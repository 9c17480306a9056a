#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/base/guid.h"
#include "game/sdk/ads/analytics/ad_analytics_message.h"

namespace pondero {

// The backend's logging session, which the QA layer keeps. Unwired, its id is the empty one.
class IEventLogSession {
 public:
  virtual ~IEventLogSession() = default;

  virtual Guid SessionId() const { return {}; }
  virtual Task<> CreateSessionAsync() { return {}; }
};

// Posts ad messages to the backend's event log as flat documents. There is no queue and no retry:
// what comes before the start, or fails to arrive, is dropped.
class AdAnalyticsService : public Owner {
 public:
  std::function<bool()> LoggingEnabledGetter = [] { return true; };
  // An object whose members are added to every document that lacks them.
  std::function<Json()> ContextProvider;

  static AdAnalyticsService& Instance();

  // Waits for the backend, however long it takes.
  Task<> InitAsync();
  void LogEvent(const AdAnalyticsMessage& message);
  void LogCustomEvent(const std::string& indexName, const AdAnalyticsMessage& message);

  static std::string DumpDict(const Json& document);
  static std::string DescribeEvent(const Json& document);

 private:
  void Post(std::string_view operation, std::optional<std::string> indexName,
            const AdAnalyticsMessage& message);
  Json BuildDocument(const AdAnalyticsMessage& message) const;

  bool _initialized = false;
};

// Runs analytics work so that its failure is only ever a warning.
void SafeRun(std::string_view methodName, const std::function<void()>& work);

}  // namespace pondero
