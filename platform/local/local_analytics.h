#pragma once

#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "platform/analytics.h"
#include "platform/local/line_log.h"

namespace platform {

// Analytics that stay on the machine, in analytics.jsonl in the data folder. What is logged before
// the player's consent is known waits in memory, and is then written or dropped.
class LocalAnalytics : public IAnalytics {
 public:
  // Every event that is written: its name, and its parameters as an object.
  static inline engine::Event<const std::string&, const engine::Json&> onEventRecorded;

  LocalAnalytics();

  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetConsent(const ConsentMode& consent) override;
  void SetCollectionEnabled(bool enabled) override;
  void ResetAnalyticsData() override;

 private:
  void Record(engine::Json record);

  LineLog _log;
  std::optional<bool> _isCollecting;
  bool _mayStore = true;
  std::vector<engine::Json> _waiting;
};

}  // namespace platform
