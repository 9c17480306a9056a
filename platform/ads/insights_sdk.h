#pragma once

#include <functional>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform {

// A wrapper over the mediation SDK's full-screen units. Optimised, it loads two units for a format
// and retries by itself. Results arrive as the mediation SDK's own events.
class IInsightsSdk {
 public:
  virtual ~IInsightsSdk() = default;

  virtual void SetLoggingEnabled(bool enabled) {}
  virtual void SetHasUserConsent(bool hasConsent) {}
  virtual void Start(const std::string& appId, std::function<void(std::string userId)> onReady) {}

  virtual void SetUp(AdFormat format, bool optimize, const std::string& unitA,
                     const std::string& unitB) {}
  virtual bool IsOptimized(AdFormat format) const { return false; }

  virtual void Load(AdFormat format, const std::string& unitA) {}
  virtual bool IsReady(AdFormat format, const std::string& unitA) const { return false; }
  virtual void Show(AdFormat format, const std::string& unitA) {}
};

}  // namespace platform
