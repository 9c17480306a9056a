#pragma once

#include "engine/base/app_config.h"
#include "engine/base/time.h"
#include "game/backend/session/session_host.h"
#include "game/sdk/ads/ad_host.h"
#include "game/sdk/consent/analytics_consent_source.h"
#include "game/sdk/sdk_qa_log.h"
#include "game/sdk/startup/tarvo_config.h"
#include "platform/local/ads/local_mediation_sdk.h"
#include "platform/local/local_device.h"
#include "platform/local/local_sdks.h"
#include "platform/local/stand_in_card.h"
#include "tests/game/config/recorded_analytics.h"
#include "tests/game/config/remote_values.h"
#include "tests/support/gestures.h"

namespace pondero {

// The game above the SDK layer.
struct FakeGame : IAdLevels, IAdPurchases, IAdAudio {
  int ReachedMainLevel() const override { return level; }
  int CurrentLevelNo() const override { return level; }
  bool IsAdsRemoved() const override { return adsRemoved; }
  bool IsTimedAdFreeActive() const override { return adFree; }
  void SetMusicSilenced(bool isSilenced) override { silenced = isSilenced; }

  int level = 12;
  bool adsRemoved = false, adFree = false, silenced = false;
};

// Notes which units were shown, and when their loads failed.
struct QaRecords : ISdkQaLog {
  bool LogDeliveryServiceEnabled() const override { return true; }
  void LogAdShowRequested(OptionalText, Text, OptionalText reason) override {
    // Overwritten on each request, so it tells why the latest one was blocked and is empty again
    // once a request brings no reason.
    blockReason = reason;
  }
  void LogAdBlocked(Text network, Text adType, int, Text reason, Text, int) override {
    // A set, so the same network, type and reason blocked twice leaves one entry.
    blocked.insert(network + " " + adType + " " + reason);
  }
  void LogMaxAdShown(Text, const platform::MediatedAdInfo& info) override {
    shown.push_back(info.adUnitId);
  }
  void LogAdMobAdShown(Text, Text, Text unit, const platform::AdResponseInfo&) override {
    shown.push_back(unit);
  }
  void LogMaxAdLoadFailed(Text, Text unit, const platform::AdError&) override {
    // Both failure hooks append to the same list per unit, so Waits() works whichever of them
    // reported.
    failures[unit].push_back(Time::Real());
  }
  void LogAdLoadFailure(Text, Text, Text unit, OptionalText, Text) override {
    failures[unit].push_back(Time::Real());
  }

  // Whole seconds between one unit's failures.
  std::vector<int> Waits(const std::string& unit, size_t count) const {
    // Needs count + 1 recorded failures, as at() throws on an unknown unit or a list that is too
    // short. Gaps are truncated: failures at 10.0, 12.9 and 17.0 give 2 and 4 for a count of 2.
    std::vector<int> waits;
    const std::vector<double>& times = failures.at(unit);
    for (size_t i = 1; i <= count; ++i)
      waits.push_back(static_cast<int>(times.at(i) - times[i - 1]));
    return waits;
  }

  std::optional<std::string> blockReason;
  std::set<std::string> blocked;
  std::vector<std::string> shown;
  std::map<std::string, std::vector<double>> failures;
};

struct SessionHost : ISessionHost {
  std::optional<std::string> GameId() override { return TarvoConfig::Instance().GameId; }
};

// The SDK layer on its stand-ins, wired as the game wires it.
class SdkTest : public GestureTest {
 protected:
  SdkTest() { WireAll(); }

  void WireAll() {
    Wire<platform::IDevice, platform::LocalDevice>("1.0.0");
    Wire<platform::IRemoteConfig, platform::LocalRemoteConfig>();
    Wire<platform::IAnalytics, RecordedAnalytics>();
    platform::WireLocalSdks();
    Wire<IAnalyticsConsentSource, AnalyticsConsentSource>();
    Wire<ISessionHost, SessionHost>();
    Wire<ISdkQaLog, QaRecords>();
    const auto game = std::make_shared<FakeGame>();
    Wire<IAdLevels>(game);
    Wire<IAdPurchases>(game);
    Wire<IAdAudio>(game);
  }

  // Starts the SDKs with these settings, and gives them so long.
  void Launch(std::string_view config = "{}", double seconds = kAllAdsLoaded) {
    // The config goes in before the bootstrap object exists, so startup code finds it from its
    // first step. With 0 seconds the caller drives the time itself.
    LoadConfigText(config);
    Template::Load("content/sdk/bootstrap").Instantiate(PersistentScene());
    Advance(seconds);
  }
  // Does not start the SDKs, so call Launch() afterwards. The game and its settings are new, so
  // references taken from Game() or Qa() before this must be fetched again.
  void Relaunch() {
    Restart();
    WireAll();
  }

  static void Remote(std::string key, std::string text) {
    platform::LocalRemoteConfig::Override(std::move(key), std::move(text));
  }
  static bool IsShown(std::string_view name) { return static_cast<bool>(FindObject(name)); }
  void Press(std::string_view name) {
    StepUntil([&] { return IsShown(name); }, 1);
    Advance(0.4);  // A card that has just opened ignores its buttons.
    Tap(At(FindObject(name)));
  }

  // The casts are to references, so they throw std::bad_cast if a test has wired another
  // implementation.
  static FakeGame& Game() { return dynamic_cast<FakeGame&>(Seam<IAdLevels>()); }
  static QaRecords& Qa() { return dynamic_cast<QaRecords&>(SdkQaLog()); }
  static platform::LocalMediationSdk& Mediation() {
    return dynamic_cast<platform::LocalMediationSdk&>(Seam<platform::IMediationSdk>());
  }
  // The analytics events that begin so, each as `name {parameters}`.
  static std::vector<std::string> Events(std::string_view prefix) {
    // A copy, so filtering leaves the recording itself whole. An empty prefix keeps every event.
    auto events = dynamic_cast<RecordedAnalytics&>(Seam<platform::IAnalytics>()).events;
    std::erase_if(events, [&](const std::string& event) { return !event.starts_with(prefix); });
    return events;
  }

  static constexpr double kAllAdsLoaded = 21;
};

}  // namespace pondero
