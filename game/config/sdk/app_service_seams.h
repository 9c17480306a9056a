#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/libs/prelude.h"
#include "platform/analytics.h"

namespace pondero {

// What the player's consent allows.
struct AnalyticsConsent {
  bool analyticsAllowed = false;
  bool adStorageAllowed = false;
  bool adUserDataAllowed = false;
  bool adPersonalizationAllowed = false;
};

// The consent flow, as the app-service facade sees it. Unwired, consent is never known.
class IAnalyticsConsentSource {
 public:
  virtual ~IAnalyticsConsentSource() = default;

  virtual std::optional<AnalyticsConsent> Current() const { return std::nullopt; }
  virtual bool IsDoNotSell() const { return false; }
  // From now on, call this whenever consent is published or do-not-sell changes.
  virtual void SubscribeToChanges(std::function<void()> onChanged) {}
};

// The QA log's copy of what passes through the app-service facade. Unwired, nothing is copied.
class IAppServiceQaLog {
 public:
  virtual ~IAppServiceQaLog() = default;

  virtual void LogSdkInitSuccess(const std::string& sdkType) {}
  virtual void LogSdkInitFailure(const std::string& sdkType, const std::string& message) {}
  virtual void LogAnalyticsEvent(const std::string& name, bool firebaseReady,
                                 const platform::AnalyticsParameters& parameters) {}
  virtual void LogAnalyticsUserProperty(const std::string& name, const std::string& value,
                                        bool firebaseReady) {}
  virtual void OnRemoteConfigDefaultsLoaded() {}
  virtual std::optional<Json> CaptureRemoteConfigSnapshot() { return std::nullopt; }
  virtual void LogRemoteConfigSnapshot(const std::optional<Json>& beforeFetch, bool success) {}
};

}  // namespace pondero
