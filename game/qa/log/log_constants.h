/*
 * Gives the makers and the readers of log records one spelling for severities, record types and ad
 * terms. Each constant is a plain character pointer, so compare it with a std::string, as the
 * message classes do; comparing two constants with each other would compare addresses.
 */
#pragma once

// The words of the QA log.
namespace pondero {

namespace LogSeverity {
inline constexpr auto Info = "INFO";
// Is echoed as a warning, but waits for the next timed upload like an Info record.
inline constexpr auto Warn = "WARN";
inline constexpr auto Error = "ERROR";  // Is uploaded at once.
}  // namespace LogSeverity

namespace TestLogType {
inline constexpr auto SdkInit = "SDK_INIT";
inline constexpr auto TestLog = "TEST_LOG";
inline constexpr auto ErrorLog = "ERROR_LOG";
inline constexpr auto StartupStep = "STARTUP_STEP";
inline constexpr auto StartupComplete = "STARTUP_COMPLETE";
inline constexpr auto StartupStalled = "STARTUP_STALLED";
inline constexpr auto RemoteConfigWaitTimeout = "REMOTE_CONFIG_WAIT_TIMEOUT";
// The buffer recognizes a snapshot by its C++ class and not by this word, so another record with
// this type gets no place in a full buffer.
inline constexpr auto RemoteConfigSnapshot = "REMOTE_CONFIG_SNAPSHOT";
inline constexpr auto ConsentResult = "CONSENT_RESULT";
inline constexpr auto AdBlocked = "AD_BLOCKED";
inline constexpr auto AdBlockConfigError = "AD_BLOCK_CONFIG_ERROR";
inline constexpr auto AppPaused = "APP_PAUSED";
inline constexpr auto AppResumed = "APP_RESUMED";
inline constexpr auto AnalyticsEvent = "ANALYTICS_EVENT";
inline constexpr auto AnalyticsUserProperty = "ANALYTICS_USER_PROPERTY";
inline constexpr auto Heartbeat = "HEARTBEAT";
inline constexpr auto AdShowRequested = "AD_SHOW_REQUESTED";
inline constexpr auto AdShowResult = "AD_SHOW_RESULT";
}  // namespace TestLogType

namespace AdLogType {
// These words carry no prefix: AdLogMessage puts "AD_" before them, so "LOADED" is recorded as
// "AD_LOADED".
inline constexpr auto Loaded = "LOADED";
inline constexpr auto LoadFailed = "LOAD_FAILED";
inline constexpr auto Shown = "SHOWN";
inline constexpr auto Revenue = "REVENUE";
inline constexpr auto ShowFailed = "SHOW_FAILED";
}  // namespace AdLogType

namespace LogConstants {
namespace AdType {
inline constexpr auto Banner = "banner";
inline constexpr auto Interstitial = "interstitial";
inline constexpr auto InterstitialMedium = "interstitial_medium";
inline constexpr auto InterstitialHigh = "interstitial_high";
inline constexpr auto Rewarded = "rewarded";
}  // namespace AdType
namespace Mediation {
inline constexpr auto Max = "max";
}
}  // namespace LogConstants

}  // namespace pondero
