#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/config/sdk/app_service_seams.h"
#include "game/config/sdk/firebase_config.h"

namespace pondero {

class FirebaseRemoteConfigAdapter;

// The SDK layer's one door to the app-service suite: starts it, keeps its consent mode in line with
// the player's, runs the fetches, and passes events on. A failing suite is logged, never thrown.
class TarvoFirebaseService {
 public:
  static constexpr std::string_view RemoteConfigCachedKey = "tarvo_remote_config_cached";

  // Raises OnInitialized, registers the defaults and runs the first fetch.
  static Task<bool> InitializeAsync(FirebaseConfig config = FirebaseConfig::Default());
  static Task<bool> FetchRemoteConfigAsync();
  // False when the time ran out. Only an install's first run ever waits.
  static Task<bool> WaitForFirstRemoteConfigAsync(int timeoutMs);

  static bool IsInitialized();
  static bool IsRemoteConfigReady();    // A fetch has succeeded in this run.
  static bool HasCachedRemoteConfig();  // Or in any run.
  static void MarkRemoteConfigAsCached();

  // None of these remembers having been raised.
  static Event<>& OnInitialized();
  static Event<const std::string&>& OnInitializationFailed();
  static Event<>& OnRemoteConfigReady();    // The first successful fetch.
  static Event<>& OnRemoteConfigUpdated();  // Each later one.
  static Event<bool>& OnRemoteConfigFetchCompleted();

  // Before the start these warn and drop: it is FirebaseEventManager that queues.
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const platform::AnalyticsParameters& parameters);
  static void LogEvent(FirebaseEventKeys key, const platform::AnalyticsParameters& parameters = {});
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void ApplyAnalyticsConsent(const AnalyticsConsent& consent);

  static const std::optional<std::string>& App();
  static const FirebaseConfig& Config();
  static FirebaseRemoteConfigAdapter& RemoteConfigAdapter();
  static Json& AdditionalParameters();  // Extra defaults by key, to be set before the start.

  // For values that callers derive from remote ones: every successful fetch empties it.
  static void SetCachedValue(const std::string& key, std::any value);
  template <class T>
  static std::optional<T> TryGetCachedValue(const std::string& key) {
    const auto found = CachedRemoteConfigValues().find(key);
    if (found == CachedRemoteConfigValues().end()) return std::nullopt;
    const T* value = std::any_cast<T>(&found->second);
    return value ? std::optional(*value) : std::nullopt;
  }
  static void ClearCache();

 private:
  static std::map<std::string, std::any>& CachedRemoteConfigValues();
};

}  // namespace pondero
