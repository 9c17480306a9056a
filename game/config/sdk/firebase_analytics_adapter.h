#pragma once

#include <string>

#include "game/libs/prelude.h"
#include "platform/analytics.h"

namespace pondero {

// Carries the facade's analytics calls to the suite, and notes them in the SDK's log.
class FirebaseAnalyticsAdapter {
 public:
  // A failure of the suite is logged, and the event or property is lost.
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, platform::AnalyticsParameters parameters);
  static void SetUserProperty(const std::string& propertyName, const std::string& value);

  // These let a failure through.
  static void SetConsent(const platform::ConsentMode& consent);
  static void SetCollectionEnabled(bool enabled);

  // The suite knows neither null nor truth values: they become "null", 1 and 0.
  static platform::AnalyticsParameter CreateParameter(const std::string& key, const Json& value);
  static std::string SafeParamValue(const platform::AnalyticsParameter& parameter);
};

}  // namespace pondero
