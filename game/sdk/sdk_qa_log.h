/*
 * Declares the interface through which SDK startup, consent and ad code report to the QA log, and
 * the accessor that finds its implementation. Methods have default bodies that do nothing, so an
 * implementation overrides only what it records. Texts and records arrive by reference, so an
 * implementation that keeps one beyond the call must copy it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/seam.h"
#include "game/libs/prelude.h"

namespace platform {
// Declarations are enough here because these types are only passed by reference. An implementation
// that reads their fields needs the full definitions.
struct AdError;
struct AdResponseInfo;
struct AdValue;
struct MediatedAdInfo;
}  // namespace platform

namespace pondero {

struct InitializationResult;

// What the SDK layer reports to the QA log. No caller depends on a result; unwired, the log is off.
class ISdkQaLog {
 public:
  using Text = const std::string&;
  using OptionalText = const std::optional<std::string>&;

  virtual ~ISdkQaLog() = default;

  // Lets a caller avoid preparing data for a log that is off: AppInitializer collects the step ids
  // for OnStartupBegin only when this is true. The other reports do not depend on it here.
  virtual bool LogDeliveryServiceEnabled() const { return false; }

  // Comes before the steps run, with the ids in the order of the step list.
  virtual void OnStartupBegin(const std::vector<std::string>& sdkIds) {}
  // Comes once the initiator has returned, also when some SDKs failed, and without a check of
  // LogDeliveryServiceEnabled.
  virtual void OnStartupComplete(const InitializationResult& result) {}
  virtual void LogRemoteConfigWaitTimeout(int timeoutMs) {}
  // May come more than once for an SDK. FacebookService reports it again when it finds the SDK
  // already running.
  virtual void LogSdkInitSuccess(Text sdkType) {}
  // Not always the last word: Facebook's callback may come after the timeout was reported, and a
  // success then follows the failure.
  virtual void LogSdkInitFailure(Text sdkType, Text errorMessage) {}
  virtual void LogConsentResult(Text outcome, Text umpStatus, Text gdprType, bool canRequestAds,
                                int64_t durationMs, OptionalText error) {}

  virtual void LogAdShowRequested(OptionalText mediation, Text adType, OptionalText blockReason) {}
  virtual void LogAdShowResult(OptionalText mediation, Text adType, bool shown) {}
  virtual void LogAdBlocked(Text network, Text adType, int adIndex, Text reason, Text deviceModel,
                            int ramMb) {}
  virtual void LogAdBlockConfigError(Text error) {}

  virtual void LogMaxAdLoaded(Text adType, const platform::MediatedAdInfo& info) {}
  virtual void LogMaxAdLoadFailed(Text adType, Text adUnitId, const platform::AdError& error) {}
  virtual void LogMaxAdShown(Text adType, const platform::MediatedAdInfo& info) {}
  virtual void LogMaxAdShowFailed(Text adType, const platform::AdError& error,
                                  const platform::MediatedAdInfo& info) {}
  // Without an ad type, the one in `info` holds.
  virtual void LogMaxAdRevenue(const platform::MediatedAdInfo& info, OptionalText adType) {}

  virtual void LogAdMobAdLoaded(Text mediation, Text adType, Text adUnitId,
                                const platform::AdResponseInfo& response) {}
  virtual void LogAdMobAdShown(Text mediation, Text adType, Text adUnitId,
                               const platform::AdResponseInfo& response) {}
  virtual void LogAdMobAdRevenue(Text mediation, Text adType, Text adUnitId,
                                 const platform::AdValue& value,
                                 const platform::AdResponseInfo& response) {}
  virtual void LogAdLoadFailure(Text mediation, Text adType, Text adUnitId, OptionalText errorCode,
                                Text errorMessage) {}
  virtual void LogAdShowFailure(Text mediation, Text adType, Text adUnitId, OptionalText errorCode,
                                Text errorMessage) {}
};

inline ISdkQaLog& SdkQaLog() { return Seam<ISdkQaLog>(); }

}  // namespace pondero
