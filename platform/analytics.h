#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/json.h"

namespace platform {

// One named value of an event: a text, a whole or real number, a map or a list of maps.
struct AnalyticsParameter {
  AnalyticsParameter(std::string_view name, engine::Json value)
      : name(name), value(std::move(value)) {}
  AnalyticsParameter(std::string_view name, engine::NamedEnum auto value)
      : name(name), value(engine::EnumName(value)) {}

  std::string name;
  engine::Json value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

struct ConsentMode {
  bool analyticsStorage = false;
  bool adStorage = false;
  bool adUserData = false;
  bool adPersonalization = false;
};

// The analytics of the app-service suite. Unwired, it drops everything.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) {}
  virtual void SetUserProperty(const std::string& name, const std::string& value) {}
  virtual void SetConsent(const ConsentMode& consent) {}
  virtual void SetCollectionEnabled(bool enabled) {}
  // Erases what is kept on the device.
  virtual void ResetAnalyticsData() {}
};

}  // namespace platform
