#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"
#include "platform/consent_sdk.h"

namespace pondero {

// Default: the player is in a region where privacy options must be offered.
enum class TarvoGdprType { Default, None };
ENUM_NAMES(TarvoGdprType, Default, None)

// Runs the consent flow once, retries it while ads may not be requested, shows the privacy options
// on demand, and keeps the do-not-sell answer.
class TarvoGdprManager : public Component {
 public:
  static constexpr auto TestDebugGeography = platform::DebugGeography::EEA;
  static constexpr float RetryIntervalSeconds = 30;
  static constexpr int MaxTimedRetries = 10;
  static constexpr auto LEGACY_DO_NOT_SELL_KEY = "com.tarvogdpr.doNotSell";

  // Only for a real change, never for the answer found at the start.
  static inline IsolatedEvent<bool> DoNotSellChanged;

  static Ref<TarvoGdprManager> Instance();

  // Calls back once, at the flow's first outcome, after the consent has been published.
  void Init(std::function<void()> initAdManager);
  bool HasSdkAnswered() const { return _hasSdkAnswered; }
  void ScheduleRetryIfNeeded();

  static bool IsInitialized() { return Instance()->_onInitialized.HasHappened(); }
  // A late subscriber is called at once.
  void SubscribeOnInitialize(const Owner& owner, std::function<void()> onInitialized);
  static void UnsubscribeOnInitialize(const Owner& owner);

  static bool CanRequestAds();
  static bool IsUmpPrivacyOptionsEntryPointNeeded();
  static TarvoGdprType GetGdprType();
  static void ShowPrivacyOptionsForm();
  static platform::DebugGeography EffectiveDebugGeography() { return TestDebugGeography; }
  static std::string SessionSummary();

  // The GPP answer, or without one the answer that an older version stored.
  static bool IsDoNotSell();

  void OnFocus(bool hasFocus) override;

 private:
  using Error = std::optional<std::string>;

  void UpdateConsentInfo(platform::IConsentSdk::Callback onDone);
  void LoadAndShowForm(platform::IConsentSdk::Callback onDismissed);
  void OnConsentInfoUpdated(const Error& error);
  void InitAdManager(const std::string& consentOutcome, const Error& error = {});
  void LogConsentResult(const std::string& outcome, const Error& error) const;

  Routine RetryLoop();
  bool CanRetryNow() const;
  void RetryConsentFlow();
  void FinishRetry(const std::string& outcome, const Error& error);
  void ShowLoadedPrivacyOptionsForm();

  void SubscribeDoNotSellSync();
  void RaiseDoNotSellIfChanged();
  static void RetireLegacyDoNotSellIfAnswered();

  std::function<void()> _initAdManager;
  LatchedEvent<> _onInitialized;
  RoutineHandle _retryLoop;
  double _flowStartRealtime = 0;
  double _lastAttemptRealtime = 0;
  std::optional<bool> _lastRaisedDoNotSell;
  bool _hasSdkAnswered = false;
  bool _isInitAdManagerCalled = false;
  bool _needsRetry = false;
  bool _retryInProgress = false;
  bool _privacyFormOpen = false;
};

}  // namespace pondero
