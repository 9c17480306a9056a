/*
 * Starts Firebase, then feeds remote config and analytics through one shared State that the static
 * methods read and change. InitializeAsync checks the dependencies, sets isInitialized, applies
 * consent, raises onInitialized, loads the remote config defaults and runs the first fetch, in
 * that order. Fetching, applying consent and logging events all test isInitialized first and do
 * nothing for the suite before it is set. A successful fetch empties the derived values and then
 * raises either the ready or the updated event, depending on whether an earlier one succeeded in
 * this run.
 */
#include "game/config/sdk/tarvo_firebase_service.h"

#include "engine/async/task_source.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/config/sdk/firebase_analytics_adapter.h"
#include "game/config/sdk/firebase_remote_config_adapter.h"
#include "game/libs/tasks/task_wait.h"
#include "platform/app_services.h"

namespace pondero {
namespace {

constexpr char kSdkType[] = "firebase";

struct State {
  bool isInitializing = false;
  bool isInitialized = false;
  bool isRemoteConfigReady = false;
  // Empty until the dependency check has passed. It is filled before isInitialized is set, so
  // whoever sees the service as started also finds it assigned.
  std::optional<std::string> app;
  FirebaseConfig config;
  FirebaseRemoteConfigAdapter remoteConfig;
  // Typed by whoever stores the value. TryGetCachedValue must ask for exactly that type: an int
  // asked for as a float counts as absent.
  std::map<std::string, std::any> cachedValues;

  Event<> onInitialized;
  Event<const std::string&> onInitializationFailed;
  Event<> onRemoteConfigReady;
  Event<> onRemoteConfigUpdated;
  Event<bool> onFetchCompleted;
};

State& Self() { return Global<State>(); }
IAppServiceQaLog& Qa() { return Seam<IAppServiceQaLog>(); }

void ReportFailedStart(const std::string& message) {
  // Cleared before the event is raised, so that a handler may call InitializeAsync again without
  // being turned away as already in progress.
  Self().isInitializing = false;
  Qa().LogSdkInitFailure(kSdkType, message);
  Self().onInitializationFailed(message);
}

void ApplyKnownConsent() {
  // Until the source has a consent to give, nothing is sent and the suite keeps the settings it
  // has.
  if (const auto consent = Seam<IAnalyticsConsentSource>().Current()) {
    TarvoFirebaseService::ApplyAnalyticsConsent(*consent);
  }
}

void AnnounceNewValues() {
  // The exchange sets the flag and yields its old value, so the first success takes the path below
  // and later ones return here. Handlers of either event already see IsRemoteConfigReady() as
  // true.
  if (std::exchange(Self().isRemoteConfigReady, true)) {
    Self().onRemoteConfigUpdated();
    Log::Info("🔄 [FirebaseCore] Remote Config updated!");
    return;
  }
  TarvoFirebaseService::MarkRemoteConfigAsCached();
  Self().onRemoteConfigReady();
  Qa().LogSdkInitSuccess("firebase_remote_config");
  Log::Info("🎉 [FirebaseCore] Remote Config ready!");
}

// Copies the event to the QA log, and tells whether the suite can take it.
bool Admit(const std::string& name, const platform::AnalyticsParameters& parameters) {
  // Logged ahead of the check, so that dropped events show up for QA as well, marked as not
  // initialized.
  Qa().LogAnalyticsEvent(name, Self().isInitialized, parameters);
  if (!Self().isInitialized) Log::Warning("Cannot log event '{}' - Firebase not initialized", name);
  return Self().isInitialized;
}

}  // namespace

Task<bool> TarvoFirebaseService::InitializeAsync(FirebaseConfig config) {
  if (IsInitialized()) {
    Log::Warning("[FirebaseCore] Already initialized");
    co_return true;
  }
  // Set before the first co_await, so a second call made while this one is suspended gets false at
  // once. That false says nothing about how the running start will end.
  if (std::exchange(Self().isInitializing, true)) {
    Log::Warning("[FirebaseCore] Initialization already in progress");
    co_return false;
  }
  // FetchRemoteConfigAsync reads the cache expiration from here, so it has to be stored before the
  // fetch below.
  Self().config = config;
  try {
    Log::Info("[FirebaseCore] Initializing Firebase...");
    const auto status = co_await Seam<platform::IAppServices>().CheckAndFixDependenciesAsync();
    if (status != platform::DependencyStatus::Available) {
      const auto message = fmt::format("Could not resolve Firebase dependencies: {}", status);
      Log::Error("{}", message);
      ReportFailedStart(message);
      co_return false;
    }
    Self().app = Seam<platform::IAppServices>().DefaultApp();
    Log::Info("✅ [FirebaseCore] Firebase initialized successfully");
    // Must come before the consent and the fetch: ApplyAnalyticsConsent returns early and
    // FetchRemoteConfigAsync gives false while this is unset.
    Self().isInitialized = true;
    Self().isInitializing = false;

    // Each change calls ApplyKnownConsent, which reads the consent anew. The direct call after it
    // covers a consent given before the start.
    Seam<IAnalyticsConsentSource>().SubscribeToChanges(ApplyKnownConsent);
    ApplyKnownConsent();
    Self().onInitialized();
    Qa().LogSdkInitSuccess(kSdkType);

    co_await Self().remoteConfig.InitializeAsync();
    Qa().OnRemoteConfigDefaultsLoaded();
    // The result is ignored on purpose: a failed fetch still counts as a successful start, and the
    // parameters fall back to their defaults.
    co_await FetchRemoteConfigAsync();
    co_return true;
  } catch (const std::exception& error) {
    const auto message = fmt::format("Firebase initialization failed: {}", error.what());
    Log::Error("[FirebaseCore] {}", message);
    ReportFailedStart(message);
    co_return false;
  }
}

Task<bool> TarvoFirebaseService::FetchRemoteConfigAsync() {
  if (!IsInitialized()) {
    Log::Error("[FirebaseCore] Not initialized! Call InitializeAsync() first.");
    co_return false;
  }
  bool succeeded = false;
  try {
    const bool takesSnapshot = Self().remoteConfig.IsInitialized();
    // The snapshot has to be taken before the fetch, so that QA can compare the values on both
    // sides of it.
    const auto before = takesSnapshot ? Qa().CaptureRemoteConfigSnapshot() : std::nullopt;
    succeeded = co_await Self().remoteConfig.FetchAsync(Config().remoteConfigCacheExpiration);
    // Emptied before the new values are announced. Otherwise a handler could pick up something
    // derived from the old ones.
    if (succeeded) ClearCache();
    if (takesSnapshot) Qa().LogRemoteConfigSnapshot(before, succeeded);
    if (succeeded) AnnounceNewValues();
  } catch (const std::exception& error) {
    Log::Error("[FirebaseCore] Failed to fetch Remote Config: {}", error.what());
    succeeded = false;
  }
  // Outside the try, so it is raised after a failed fetch too. Only the early return for a service
  // not yet started skips it.
  Self().onFetchCompleted(succeeded);
  co_return succeeded;
}

Task<bool> TarvoFirebaseService::WaitForFirstRemoteConfigAsync(int timeoutMs) {
  // Needed before subscribing, because the ready event isn't repeated for late subscribers. Values
  // stored by an earlier run are good enough to go on with.
  if (IsRemoteConfigReady() || HasCachedRemoteConfig()) co_return true;

  // Deferred, so that the waiter never goes on from inside the raise.
  const TaskSource<> ready(Resume::Deferred);
  // Only a successful fetch raises this event, so after a failed one the waiter sits out the whole
  // timeoutMs unless another fetch succeeds in time.
  const Subscription subscription =
      OnRemoteConfigReady().Subscribe([ready] { ready.TrySetResult(); });
  const bool arrived =
      co_await TaskWait::AtMostAsync(ready.GetTask(), TimeSpan::FromMilliseconds(timeoutMs));
  subscription.Cancel();
  if (arrived) {
    Log::Info("[FirebaseCore] Remote Config arrived before the startup wait elapsed.");
  } else {
    Log::Info(
        "[FirebaseCore] Remote Config did not arrive within {}ms. Continuing with default values.",
        timeoutMs);
  }
  co_return arrived;
}

bool TarvoFirebaseService::IsInitialized() { return Self().isInitialized; }
bool TarvoFirebaseService::IsRemoteConfigReady() { return Self().isRemoteConfigReady; }
bool TarvoFirebaseService::HasCachedRemoteConfig() {
  return Settings::GetBool(RemoteConfigCachedKey);
}

void TarvoFirebaseService::MarkRemoteConfigAsCached() {
  // Later fetches stop here, which spares them a write and a flush.
  if (HasCachedRemoteConfig()) return;
  Settings::SetBool(RemoteConfigCachedKey, true);
  Settings::Flush();
}

Event<>& TarvoFirebaseService::OnInitialized() { return Self().onInitialized; }
Event<const std::string&>& TarvoFirebaseService::OnInitializationFailed() {
  return Self().onInitializationFailed;
}
Event<>& TarvoFirebaseService::OnRemoteConfigReady() { return Self().onRemoteConfigReady; }
Event<>& TarvoFirebaseService::OnRemoteConfigUpdated() { return Self().onRemoteConfigUpdated; }
Event<bool>& TarvoFirebaseService::OnRemoteConfigFetchCompleted() {
  return Self().onFetchCompleted;
}

void TarvoFirebaseService::LogEvent(const std::string& name) {
  if (Admit(name, {})) FirebaseAnalyticsAdapter::LogEvent(name);
}

void TarvoFirebaseService::LogEvent(const std::string& name,
                                    const platform::AnalyticsParameters& parameters) {
  if (Admit(name, parameters)) FirebaseAnalyticsAdapter::LogEvent(name, parameters);
}

void TarvoFirebaseService::LogEvent(FirebaseEventKeys key,
                                    const platform::AnalyticsParameters& parameters) {
  LogEvent(EnumName(key), parameters);
}

void TarvoFirebaseService::SetUserProperty(const std::string& name, const std::string& value) {
  // As with events, QA sees the property even when it is dropped below.
  Qa().LogAnalyticsUserProperty(name, value, IsInitialized());
  if (IsInitialized()) {
    FirebaseAnalyticsAdapter::SetUserProperty(name, value);
  } else {
    Log::Warning("Cannot set user property '{}' - Firebase not initialized", name);
  }
}

void TarvoFirebaseService::ApplyAnalyticsConsent(const AnalyticsConsent& consent) {
  if (!IsInitialized()) return;
  try {
    // Do-not-sell overrules the player's consent for user data and personalization alone. With
    // everything allowed and do-not-sell on, both storage kinds stay granted and the other two are
    // denied.
    const bool maySell = !Seam<IAnalyticsConsentSource>().IsDoNotSell();
    FirebaseAnalyticsAdapter::SetConsent({
        .analyticsStorage = consent.analyticsAllowed,
        .adStorage = consent.adStorageAllowed,
        .adUserData = consent.adUserDataAllowed && maySell,
        .adPersonalization = consent.adPersonalizationAllowed && maySell,
    });
    FirebaseAnalyticsAdapter::SetCollectionEnabled(consent.analyticsAllowed);
  } catch (const std::exception& error) {
    // Caught here because InitializeAsync also calls this: an exception let through would be
    // reported there as a failed start.
    Log::Error("[FirebaseCore] Applying analytics consent failed: {}", error.what());
  }
}

const std::optional<std::string>& TarvoFirebaseService::App() { return Self().app; }
const FirebaseConfig& TarvoFirebaseService::Config() { return Self().config; }
FirebaseRemoteConfigAdapter& TarvoFirebaseService::RemoteConfigAdapter() {
  return Self().remoteConfig;
}
Json& TarvoFirebaseService::AdditionalParameters() {
  return Self().remoteConfig.additionalParameters;
}

std::map<std::string, std::any>& TarvoFirebaseService::CachedRemoteConfigValues() {
  return Self().cachedValues;
}

void TarvoFirebaseService::SetCachedValue(const std::string& key, std::any value) {
  CachedRemoteConfigValues()[key] = std::move(value);
}

void TarvoFirebaseService::ClearCache() {
  CachedRemoteConfigValues().clear();
  Log::Info("Remote Config cache cleared");
}

}  // namespace pondero
