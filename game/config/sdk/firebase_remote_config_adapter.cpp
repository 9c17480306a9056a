/*
 * Prepares the suite's remote configuration and runs its fetches. InitializeAsync has to succeed
 * first: it joins the SDK's defaults with the host's extra ones and registers them together. A
 * fetch then downloads, activates and reads the suite's own report to decide the result.
 * Initialization errors reach the caller, while fetch errors become a log line and false.
 */
#include "game/config/sdk/firebase_remote_config_adapter.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/config/sdk/remote_config_data.h"

namespace pondero {
namespace {

using platform::FetchInfo;

platform::IRemoteConfig& Suite() { return Seam<platform::IRemoteConfig>(); }

// Only logs; the caller takes its result from the status itself.
void LogOutcome(const FetchInfo& info) {
  if (info.status == FetchInfo::Status::Success) {
    Log::Info("✅ [RemoteConfigService] Fetch+Activate OK (Last: {})", info.fetchTime.ToIso());
  } else if (info.status == FetchInfo::Status::Pending) {
    Log::Warning("⏳ [RemoteConfigService] Fetch still pending");
  } else if (info.failureReason == FetchInfo::FailureReason::Throttled) {
    Log::Error("⏱️ [RemoteConfigService] Throttled until {}", info.throttledUntil.ToIso());
  } else if (info.failureReason == FetchInfo::FailureReason::Error) {
    Log::Error("❌ [RemoteConfigService] Fetch failed: unknown error");
  }
}

// Turns both cancellation and failure into false, so the caller skips activation. Cancellation is
// caught first to be logged as a warning and not as an error.
Task<bool> DownloadAsync(TimeSpan cacheExpiration) {
  try {
    co_await Suite().FetchAsync(cacheExpiration);
    co_return true;
  } catch (const CancelledError&) {
    Log::Warning("[RemoteConfigService] Fetch cancelled");
  } catch (const std::exception& error) {
    Log::Error("[RemoteConfigService] Fetch faulted: {}", error.what());
  }
  co_return false;
}

}  // namespace

Task<> FirebaseRemoteConfigAdapter::InitializeAsync() {
  // A repeated call does nothing. After Dispose() the registration runs again, with only the
  // extras added since the last one.
  if (_isInitialized) co_return;
  try {
    Json defaults = RemoteConfigData::GetDefaultValues();
    MergeAdditionalParameters(defaults);
    co_await Suite().SetDefaultsAsync(defaults);
    // Emptied only after the suite has accepted the defaults. If anything above throws, the extras
    // are still there for another try.
    additionalParameters = Json::Object();
    _isInitialized = true;
    Log::Info("✅ [RemoteConfigService] Initialized with {} parameters", defaults.Size());
  } catch (const std::exception& error) {
    Log::Error("[RemoteConfigService] Initialization failed: {}", error.what());
    throw;
  }
}

// Works on the caller's local set, so when a bad entry throws halfway, the partly merged set is
// discarded and nothing is registered.
void FirebaseRemoteConfigAdapter::MergeAdditionalParameters(Json& defaults) const {
  for (const auto& [key, value] : additionalParameters.Members()) {
    if (IsBlank(key))
      throw ArgumentError("An additional Remote Config parameter has an empty key.");
    if (value.IsNull()) {
      throw ArgumentError(
          fmt::format("Additional Remote Config parameter '{}' has a null default value.", key));
    }
    if (defaults.Has(key)) {
      Log::Warning(
          "[RemoteConfigService] Additional parameter '{}' overrides an SDK default value.", key);
    }
    // The host's value wins over an SDK default with the same key.
    defaults.Set(key, ConvertToFirebaseDefaultValue(value));
  }
}

Task<bool> FirebaseRemoteConfigAdapter::FetchAsync(TimeSpan cacheExpiration) {
  if (!_isInitialized) {
    Log::Error("[RemoteConfigService] Not initialized!");
    co_return false;
  }
  try {
    if (!co_await DownloadAsync(cacheExpiration)) co_return false;
    // Downloaded values are not what readers see until they are activated.
    co_await Suite().ActivateAsync();
    const FetchInfo info = Suite().LastFetch();
    LogOutcome(info);
    // Finishing without an exception is not enough: a status that is still pending, for example,
    // gives false.
    co_return info.status == FetchInfo::Status::Success;
  } catch (const std::exception& error) {
    Log::Error("[RemoteConfigService] Fetch exception: {}", error.what());
    co_return false;
  }
}

}  // namespace pondero
