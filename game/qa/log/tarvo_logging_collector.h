/*
 * Declares the collector through which the SDK layer's reports on start-up, consent, analytics,
 * ads and remote values become QA log records, along with engine errors and health reports.
 * Callers reach it as ISdkQaLog or IAppServiceQaLog, or through Instance() for the calls that are
 * not overrides. It keeps state between calls so that repeats can be recognised and successive
 * remote snapshots can be linked. The ad block state and the snapshot chain each have their own
 * reset, and neither reset touches the other state.
 */
#pragma once

#include <set>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/config/sdk/app_service_seams.h"
#include "game/qa/log/log_message.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {

// A forward declaration is enough, since this header names the type only in a reference parameter.
struct SdkInitResult;

// Turns what the SDK layer reports into records of the QA log. While logging is off it makes none,
// and no caller can tell the difference. Main thread.
class TarvoLoggingCollector final : public Owner, public ISdkQaLog, public IAppServiceQaLog {
 public:
  static constexpr size_t MaxUniqueErrorsPerSession = 100;
  static constexpr size_t MaxStackTraceLength = 4000;
  // In milliseconds, so 30'000 is half a minute.
  static constexpr int StartupStallTimeoutMs = 30'000;

  static TarvoLoggingCollector& Instance();
  bool LogDeliveryServiceEnabled() const override;

  // Start-up, consent and analytics.
  void OnStartupBegin(const std::vector<std::string>& sdkIds) override;
  void OnStartupComplete(const InitializationResult& result) override;
  void LogRemoteConfigWaitTimeout(int timeoutMs) override;
  void LogSdkInitSuccess(Text sdkType) override;
  void LogSdkInitFailure(Text sdkType, Text errorMessage) override;
  void LogConsentResult(Text outcome, Text umpStatus, Text gdprType, bool canRequestAds,
                        int64_t durationMs, OptionalText error) override;
  void LogAnalyticsEvent(Text name, bool firebaseReady,
                         const platform::AnalyticsParameters& parameters) override;
  void LogAnalyticsUserProperty(Text name, Text value, bool firebaseReady) override;

  // Ads. A block, and a faulty block list, are each recorded once until the next reset.
  void LogAdShowRequested(OptionalText mediation, Text adType, OptionalText blockReason) override;
  void LogAdShowResult(OptionalText mediation, Text adType, bool shown) override;
  void LogAdBlocked(Text network, Text adType, int adIndex, Text reason, Text deviceModel,
                    int ramMb) override;
  void LogAdBlockConfigError(Text error) override;
  // Assigning a fresh value clears the keys and the configError flag together, so a block and a
  // faulty list can both be recorded again.
  void ResetAdBlockLogs() { _adBlocks = {}; }
  void LogMaxAdLoaded(Text adType, const platform::MediatedAdInfo& info) override;
  void LogMaxAdLoadFailed(Text adType, Text adUnitId, const platform::AdError& error) override;
  void LogMaxAdShown(Text adType, const platform::MediatedAdInfo& info) override;
  void LogMaxAdShowFailed(Text adType, const platform::AdError& error,
                          const platform::MediatedAdInfo& info) override;
  // Without an adType the type is derived from the ad format in info.
  void LogMaxAdRevenue(const platform::MediatedAdInfo& info, OptionalText adType) override;
  void LogAdMobAdLoaded(Text mediation, Text adType, Text adUnitId,
                        const platform::AdResponseInfo& response) override;
  void LogAdMobAdShown(Text mediation, Text adType, Text adUnitId,
                       const platform::AdResponseInfo& response) override;
  void LogAdMobAdRevenue(Text mediation, Text adType, Text adUnitId, const platform::AdValue& value,
                         const platform::AdResponseInfo& response) override;
  void LogAdLoadFailure(Text mediation, Text adType, Text adUnitId, OptionalText errorCode,
                        Text errorMessage) override;
  void LogAdShowFailure(Text mediation, Text adType, Text adUnitId, OptionalText errorCode,
                        Text errorMessage) override;

  // Remote values. Each snapshot's "after" is the next one's "before", unless that is given.
  void OnRemoteConfigDefaultsLoaded() override { _defaultsLoaded = true; }
  void OnRemoteConfigLoggingEnabled();
  // The result can be handed to LogRemoteConfigSnapshot as beforeFetch, which is why both use the
  // same optional type.
  std::optional<Json> CaptureRemoteConfigSnapshot() override;
  void LogRemoteConfigSnapshot(const std::optional<Json>& beforeFetch, bool success) override;
  // Starts the chain over: numbering returns to 0 and the last values are forgotten.
  // _defaultsLoaded stays as it is, because the defaults remain loaded.
  void ResetRemoteConfigSnapshots() { _snapshots = {}; }

  // The errors in the game's log, from every thread, each once.
  void SetErrorCaptureEnabled(bool enabled);
  void OnEngineLog(Text condition, Text stackTrace, LogLevel type);

  // Health.
  void LogHeartbeat(float fps);
  void LogAppPaused();
  void LogAppResumed(double pausedSeconds);

 private:
  // What has been recorded about ad blocks since the last reset. A new member here is covered by
  // ResetAdBlockLogs without further work.
  struct SentAdBlocks {
    // One entry for each recorded block, in the form network|adType|adIndex.
    std::set<std::string> keys;
    bool configError = false;
  };
  // Links one remote snapshot to the next. Both members belong together and are reset as one.
  struct SnapshotChain {
    int nextFetch = 0;
    std::optional<Json> lastValues;
  };

  // The members of data live in a temporary array that ends with the calling expression, so they
  // must be consumed or copied before Record returns.
  static void Record(const char* type, const char* category, const char* severity,
                     std::string description, std::initializer_list<JsonMember> data);
  // Takes the ids by value: a task can outlive the call that started it, and a reference to the
  // caller's vector could then dangle.
  Task<> WatchForStall(std::vector<std::string> sdkIds);
  void LogStartupStep(const SdkInitResult& step);

  Subscription _startupSteps;
  bool _startupComplete = false;
  SentAdBlocks _adBlocks;
  bool _defaultsLoaded = false;
  SnapshotChain _snapshots;
  std::set<std::string> _sentErrors;
  std::optional<Log::Listener> _errorListener;
};

}  // namespace pondero
