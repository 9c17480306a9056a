/*
 * Passes analytics calls to the suite behind the seam and writes what was sent to the SDK log.
 * Events are checked for a name first, and their parameters are converted to types that the suite
 * accepts. Event and property calls catch the suite's errors, so analytics cannot interrupt the
 * caller there. The consent and collection switches do not catch them, so their caller has to be
 * ready for an exception.
 */
#include "game/config/sdk/firebase_analytics_adapter.h"

#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {
namespace {

platform::IAnalytics& Suite() { return Seam<platform::IAnalytics>(); }

// Returns false for an empty name after logging it, and the event is then dropped before it
// reaches the suite.
bool CheckName(const std::string& name) {
  if (name.empty()) {
    TarvoLogger::LogError("[AnalyticsService] Event name cannot be null or empty", "LogEvent");
  }
  return !name.empty();
}

}  // namespace

// Logs only failures; the overload with parameters also notes each event.
void FirebaseAnalyticsAdapter::LogEvent(const std::string& name) {
  if (!CheckName(name)) return;
  try {
    Suite().LogEvent(name, {});
  } catch (const std::exception& error) {
    TarvoLogger::LogError(fmt::format("Failed to log event '{}': {}", name, error.what()));
  }
}

void FirebaseAnalyticsAdapter::LogEvent(const std::string& name,
                                        platform::AnalyticsParameters parameters) {
  if (!CheckName(name)) return;
  std::vector<std::string> texts;
  for (platform::AnalyticsParameter& parameter : parameters) {
    // Converts in place, so the log line and the suite get the same values. The list was taken by
    // value, so the caller's own stays as it was.
    parameter = CreateParameter(parameter.name, parameter.value);
    texts.push_back(fmt::format("{}={}", parameter.name, SafeParamValue(parameter)));
  }
  // Written before the send, so the line appears even if the suite then throws. A level of 3 and a
  // won flag of true read as "(level=3, won=1)".
  TarvoLogger::Log(
      fmt::format("📊 Analytics: {} ({})", name, texts.empty() ? "no params" : Join(texts, ", ")));
  try {
    Suite().LogEvent(name, parameters);
  } catch (const std::exception& error) {
    TarvoLogger::LogError(
        fmt::format("[AnalyticsService] Failed to log event '{}': {}", name, error.what()));
  }
}

void FirebaseAnalyticsAdapter::SetUserProperty(const std::string& propertyName,
                                               const std::string& value) {
  try {
    Suite().SetUserProperty(propertyName, value);
    // Written after the call, so unlike the event line it means that the suite took the property
    // without throwing.
    TarvoLogger::Log(fmt::format("👤 User Property: {} = {}", propertyName, value));
  } catch (const std::exception& error) {
    TarvoLogger::LogError(fmt::format("[AnalyticsService] Failed to set user property '{}': {}",
                                      propertyName, error.what()));
  }
}

void FirebaseAnalyticsAdapter::SetConsent(const platform::ConsentMode& consent) {
  Suite().SetConsent(consent);
  // Reached only if the suite did not throw, so the line shows consent that was really passed on.
  TarvoLogger::Log(
      fmt::format("[TarvoSdkCheck] Firebase consent mode: analyticsStorage={} adStorage={} "
                  "adUserData={} adPersonalization={}",
                  TrueOrFalse(consent.analyticsStorage), TrueOrFalse(consent.adStorage),
                  TrueOrFalse(consent.adUserData), TrueOrFalse(consent.adPersonalization)));
}

void FirebaseAnalyticsAdapter::SetCollectionEnabled(bool enabled) {
  Suite().SetCollectionEnabled(enabled);
  TarvoLogger::Log(fmt::format("[TarvoSdkCheck] Firebase analytics collection: enabled={}",
                               TrueOrFalse(enabled)));
}

platform::AnalyticsParameter FirebaseAnalyticsAdapter::CreateParameter(const std::string& key,
                                                                       const Json& value) {
  if (value.IsNull()) return {key, "null"};
  // Sent as a number: true becomes 1 and false becomes 0.
  if (value.IsBool()) return {key, value.AsBool() ? 1 : 0};
  return {key, value};
}

std::string FirebaseAnalyticsAdapter::SafeParamValue(
    const platform::AnalyticsParameter& parameter) {
  // LogEvent does not get here, since CreateParameter has already turned null into the text
  // "null"; it serves direct callers.
  if (parameter.value.IsNull()) return "?";
  // Text is shown without JSON quotes, and other values as their JSON form.
  return parameter.value.IsString() ? parameter.value.Text() : parameter.value.Dump();
}

}  // namespace pondero
