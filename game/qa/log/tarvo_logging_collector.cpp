/*
 * Turns events of the app into QA records and hands them to LogDeliveryService, mostly through
 * Record, which drops them while logging is off. Some state links the calls: a startup's begin,
 * steps and completion share a flag and a subscription, and each config snapshot can use the
 * values left by the one before. Engine errors come in through a listener, move to the main thread
 * and are recorded once per distinct text. Switching capture off forgets those texts.
 */
#include "game/qa/log/tarvo_logging_collector.h"

#include "engine/async/wait.h"
#include "engine/async/worker.h"
#include "engine/base/strings.h"
#include "game/config/sdk/remote_config_data.h"
#include "game/qa/log/log_delivery_service.h"
#include "game/qa/log/sdk_check.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/startup/tarvo_third_party_initiator.h"
#include "platform/device.h"
#include "platform/hardware.h"

namespace pondero {
namespace {

// Gives the stated severity only when there is trouble: a ready Firebase yields "INFO", one that
// is not ready yields "WARN".
const char* InfoUnless(bool isTroubled, const char* severity) {
  return isTroubled ? severity : LogSeverity::Info;
}

// Cuts the fraction off and does not round: 12.9 ms becomes 12.
int64_t WholeMilliseconds(TimeSpan span) { return static_cast<int64_t>(span.TotalMilliseconds()); }

// Halves go to the even neighbour.
double ToOneDecimal(double value) { return std::nearbyint(value * 10) / 10; }

// Nothing means that the read threw, which callers must tell apart from an empty set of values.
// The operation only names the caller in the error line.
std::optional<Json> TryGetRemoteValues(std::string_view operation) {
  try {
    return RemoteConfigData::GetAllParameters();
  } catch (const std::exception& error) {
    SdkCheck::Error("{} error: {}", operation, error.what());
    return std::nullopt;
  }
}

}  // namespace

TarvoLoggingCollector& TarvoLoggingCollector::Instance() { return Global<TarvoLoggingCollector>(); }

bool TarvoLoggingCollector::LogDeliveryServiceEnabled() const {
  return LogDeliveryService::LogDeliveryServiceEnabled();
}

void TarvoLoggingCollector::Record(const char* type, const char* category, const char* severity,
                                   std::string description,
                                   std::initializer_list<JsonMember> data) {
  // The JSON object is built only after this check, but callers have already formatted the
  // description by then.
  if (!LogDeliveryService::LogDeliveryServiceEnabled()) return;
  LogDeliveryService::AddMessage(std::make_shared<QaLogMessage>(
      type, category, severity, std::move(description), Json::Object(data)));
}

void TarvoLoggingCollector::OnStartupBegin(const std::vector<std::string>& sdkIds) {
  // A startup that begins with logging off gets neither step records nor a stall watch, even if
  // logging is switched on midway.
  if (!LogDeliveryServiceEnabled()) return;
  _startupComplete = false;
  // Ends the subscription of an earlier startup, so that a step is not recorded twice.
  _startupSteps.Cancel();
  _startupSteps = On(TarvoThirdPartyInitiator::OnSdkInitialized,
                     [this](const SdkInitResult& step) { LogStartupStep(step); });
  WatchForStall(sdkIds);
}

// Takes the list by value because the coroutine still needs it after the wait, when the caller's
// list may be gone.
Task<> TarvoLoggingCollector::WatchForStall(std::vector<std::string> sdkIds) {
  constexpr int kSeconds = StartupStallTimeoutMs / 1000;
  co_await DelayRealtime(kSeconds);
  if (_startupComplete) co_return;
  // Leaves the SDKs that have no result or an unfinished one. If "a" of "a", "b", "c" has
  // finished, the text names "b, c" and the data holds "b,c".
  std::erase_if(sdkIds, [](const std::string& id) {
    const std::optional<SdkInitResult> step = TarvoThirdPartyInitiator::GetSdkResult(id);
    return step && step->IsFinished();
  });
  Record(TestLogType::StartupStalled, "startup", LogSeverity::Error,
         fmt::format("Startup not finished after {}s, waiting: {}", kSeconds, Join(sdkIds, ", ")),
         {{"waitingSteps", Join(sdkIds, ",")}});
}

void TarvoLoggingCollector::LogStartupStep(const SdkInitResult& step) {
  // Intermediate states are skipped, so an SDK is reported when it has reached an end.
  if (!step.IsFinished()) return;
  const bool hasFailed = step.State == SdkInitializationState::Failed;
  // The data carries the error whenever there is an exception; the description adds it only for a
  // failed step.
  const auto error = step.Exception ? LogMessage::Text(ErrorMessage(step.Exception)) : std::nullopt;
  Record(TestLogType::StartupStep, "startup", InfoUnless(hasFailed, LogSeverity::Error),
         fmt::format("{} {} in {:.0f}ms{}", step.SdkId, ToLower(EnumName(step.State)),
                     step.InitializationDuration.TotalMilliseconds(),
                     hasFailed ? ": " + error.value_or("") : ""),
         {{"step", step.SdkId},
          {"state", EnumName(step.State)},
          {"durationMs", WholeMilliseconds(step.InitializationDuration)},
          {"errorMessage", OrNull(error)}});
}

void TarvoLoggingCollector::OnStartupComplete(const InitializationResult& result) {
  // Set whether or not logging is on, since a stall watch that is still waiting reads it and must
  // then stay silent.
  _startupComplete = true;
  _startupSteps.Cancel();
  const InitializationResult::Ids failed = result.FailedSdks();
  // Failed SDKs make this a warning and not an error; each failure has already had its own error
  // record as a step, if steps were being recorded.
  Record(TestLogType::StartupComplete, "startup", InfoUnless(!failed.empty(), LogSeverity::Warn),
         fmt::format("Startup finished in {:.1f}s, failed: {}", result.TotalDuration.TotalSeconds(),
                     failed.empty() ? "none" : Join(failed, ", ")),
         {{"durationMs", WholeMilliseconds(result.TotalDuration)},
          {"failedSteps", Join(failed, ",")},
          {"skippedSteps", Join(result.SkippedSdks(), ",")}});
}

void TarvoLoggingCollector::LogRemoteConfigWaitTimeout(int timeoutMs) {
  Record(TestLogType::RemoteConfigWaitTimeout, "startup", LogSeverity::Warn,
         fmt::format("Remote Config not ready after {}ms; continuing without the first fetch",
                     timeoutMs),
         {{"timeoutMs", timeoutMs}});
}

void TarvoLoggingCollector::LogSdkInitSuccess(Text sdkType) {
  // Needs no check of its own, as the delivery service drops the record while logging is off.
  LogDeliveryService::AddMessage(std::make_shared<SdkInitMessage>(sdkType, true));
}

void TarvoLoggingCollector::LogSdkInitFailure(Text sdkType, Text errorMessage) {
  // Checked here because the diagnostic line below would otherwise be written with logging off
  // too.
  if (!LogDeliveryServiceEnabled()) return;
  LogDeliveryService::AddMessage(std::make_shared<SdkInitMessage>(sdkType, false, errorMessage));
  SdkCheck::Error("{} SDK initialization failed: {}", sdkType, errorMessage);
}

void TarvoLoggingCollector::LogConsentResult(Text outcome, Text umpStatus, Text gdprType,
                                             bool canRequestAds, int64_t durationMs,
                                             OptionalText error) {
  // The severity follows canRequestAds alone: a flow that reports an error but still allows ads is
  // logged as Info.
  Record(TestLogType::ConsentResult, "consent", InfoUnless(!canRequestAds, LogSeverity::Warn),
         fmt::format("Consent flow {}: ump={} gdpr={} canRequestAds={}{}", outcome, umpStatus,
                     gdprType, TrueOrFalse(canRequestAds), error ? " error=" + *error : ""),
         {{"outcome", outcome},
          {"umpStatus", umpStatus},
          {"gdprType", gdprType},
          {"canRequestAds", canRequestAds},
          {"durationMs", durationMs},
          {"errorMessage", OrNull(error)}});
}

void TarvoLoggingCollector::LogAnalyticsEvent(Text name, bool firebaseReady,
                                              const platform::AnalyticsParameters& parameters) {
  if (!LogDeliveryServiceEnabled()) return;
  // Built by hand because the number of parameters is known only at run time, while Record takes a
  // fixed list. With no parameters the object still holds firebaseReady.
  Json data;
  for (const auto& parameter : parameters) data.Set(parameter.name, parameter.value);
  data.Set("firebaseReady", firebaseReady);
  LogDeliveryService::AddMessage(
      std::make_shared<QaLogMessage>(TestLogType::AnalyticsEvent, "analytics",
                                     InfoUnless(!firebaseReady, LogSeverity::Warn), name, data));
}

void TarvoLoggingCollector::LogAnalyticsUserProperty(Text name, Text value, bool firebaseReady) {
  Record(TestLogType::AnalyticsUserProperty, "analytics",
         InfoUnless(!firebaseReady, LogSeverity::Warn), name,
         {{"value", value}, {"firebaseReady", firebaseReady}});
}

void TarvoLoggingCollector::OnRemoteConfigLoggingEnabled() {
  // Takes a first baseline when logging comes on after the defaults were loaded. An existing
  // baseline is kept, since it is what the next snapshot may compare with.
  if (_defaultsLoaded && !_snapshots.lastValues)
    _snapshots.lastValues = TryGetRemoteValues(__func__);
}

std::optional<Json> TarvoLoggingCollector::CaptureRemoteConfigSnapshot() {
  // Meant to be called before a fetch, with the result passed to LogRemoteConfigSnapshot
  // afterwards. Gives nothing while logging is off or when the values cannot be read.
  return LogDeliveryServiceEnabled() ? TryGetRemoteValues(__func__) : std::nullopt;
}

void TarvoLoggingCollector::LogRemoteConfigSnapshot(const std::optional<Json>& beforeFetch,
                                                    bool success) {
  if (!LogDeliveryServiceEnabled()) return;
  const std::optional<Json> after =
      success ? TryGetRemoteValues(__func__) : std::optional(Json::Object());
  if (!after) return;
  // The last values stand in when nothing was captured before the fetch, for instance because
  // logging was still off.
  const std::optional<Json> before = beforeFetch ? beforeFetch : _snapshots.lastValues;
  if (!before) {
    SdkCheck::Warning("RemoteConfig snapshot skipped: no before values (success={})",
                      TrueOrFalse(success));
    return;
  }
  // After a success the new values become the baseline; after a failure the old ones stay. With 40
  // keys before and a failed fetch, the record shows 40 and 0, and the next comparison can still
  // start from the 40.
  _snapshots.lastValues = success ? after : before;
  LogDeliveryService::AddMessage(std::make_shared<RemoteConfigSnapshotMessage>(
      std::to_string(_snapshots.nextFetch++), *before, *after));
}

void TarvoLoggingCollector::SetErrorCaptureEnabled(bool enabled) {
  // The old listener goes first, so that enabling twice leaves one. Enabling again keeps the sent
  // errors; only disabling clears them.
  _errorListener.reset();
  if (!enabled) return _sentErrors.clear();
  _errorListener.emplace([](LogLevel type, std::string_view line) {
    if (type < LogLevel::Error) return;
    // The engine's log knows no stack.
    PostToMain([type, line = std::string(line)] { Instance().OnEngineLog(line, "", type); });
  });
}

void TarvoLoggingCollector::OnEngineLog(Text condition, Text stackTrace, LogLevel type) {
  // The listener is tested again because a line posted before capture was switched off can arrive
  // afterwards. Lines with the SDK tag are left out, or the QA layer would record its own error
  // lines.
  if (!_errorListener || type < LogLevel::Error || Contains(condition, SdkCheck::kTag)) return;
  // Errors count as the same when the text and the first stack line match. Without a stack, "Oops"
  // gives the key "Oops|".
  const std::string key = condition + "|" + stackTrace.substr(0, stackTrace.find('\n'));
  // The size is tested before the insert, so the set never grows past its limit, and once it is
  // full no further error is recorded.
  if (_sentErrors.size() >= MaxUniqueErrorsPerSession || !_sentErrors.insert(key).second) return;
  Record(TestLogType::ErrorLog, "error", LogSeverity::Error, condition,
         {{"logType", type == LogLevel::Error ? "Error" : "Exception"},
          {"stackTrace", stackTrace.substr(0, MaxStackTraceLength)}});
}

void TarvoLoggingCollector::LogHeartbeat(float fps) {
  const int64_t memoryMb = platform::MemoryInUseMb();
  // Has three outcomes: an unknown state shows as blank in the text and as null in the data.
  const std::optional<bool> interstitial = TarvoAdService::IsInterstitialLoadedForQa();
  const bool rewarded = TarvoAdService::IsRewardedAdReady();
  const char* internet = Seam<platform::IDevice>().IsNetworkReachable()
                             ? "ReachableViaLocalAreaNetwork"
                             : "NotReachable";
  Record(
      TestLogType::Heartbeat, "health", LogSeverity::Info,
      fmt::format("fps={:.0f} memory={}MB interLoaded={} rewarded={} internet={}", fps, memoryMb,
                  interstitial ? TrueOrFalse(*interstitial) : "", TrueOrFalse(rewarded), internet),
      {{"fps", ToOneDecimal(fps)},
       {"memoryMb", memoryMb},
       {"interstitialLoaded", OrNull(interstitial)},
       {"rewardedReady", rewarded},
       {"bannerVisible", TarvoAdService::IsBannerViewVisible()},
       {"internet", internet}});
}

void TarvoLoggingCollector::LogAppPaused() {
  Record(TestLogType::AppPaused, "app", LogSeverity::Info, "App paused", {});
}

// The text rounds to whole seconds and the data keeps one decimal: 12.34 gives "12s" and 12.3.
void TarvoLoggingCollector::LogAppResumed(double pausedSeconds) {
  Record(TestLogType::AppResumed, "app", LogSeverity::Info,
         fmt::format("App resumed after {:.0f}s", pausedSeconds),
         {{"pausedSeconds", ToOneDecimal(pausedSeconds)}});
}

}  // namespace pondero
