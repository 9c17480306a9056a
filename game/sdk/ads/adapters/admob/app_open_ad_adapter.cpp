/*
 * Keeps one app-open ad at hand and decides when it may be shown. Init subscribes to app state
 * changes, stores the hooks and loads the first ad, whose arrival leads to TryShowStartAd; later
 * shows begin in OnForeground. Both go through ShowAd, and the ad's opened or failedToShow event
 * then answers the caller. Closing or failing asks for the next ad. The static methods and the
 * event handlers share one State, reached through Self.
 */
#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"

#include <cstdio>

#include "engine/async/after.h"
#include "engine/base/date_time.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"
#include "game/sdk/ads/service/ad_block_helper.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {
namespace {

using Adapter = AppOpenAdAdapter;
using platform::AppState;

constexpr auto kQaMediation = "app-open-ads";
constexpr auto kQaAdType = "app_open";
constexpr double kAdLifetimeHours = 4;

struct State : Owner {
  AppOpenAdHooks hooks;
  std::shared_ptr<platform::IFullScreenAd> ad;
  DateTime expireTime;
  AdShownCallback showCallback;
  double lastAdShownTime = 0;
  double lastExitTime = 0;
  // Owns the wait that clears the safe-exit mark.
  std::unique_ptr<Owner> safeExitReset;
  bool isInitialized = false;
  bool isWatchingAds = false;
  bool isSafeExit = false;
};

State& Self() { return Global<State>(); }

bool IsBlocked() { return AdBlockHelper::IsAdTypeBlocked("appopen", "all"); }

void SendEvent(const std::string& name) {
  if (const auto& send = Self().hooks.AppOpenAdSLogFirebaseEventAction) send(name);
}

void FinishShow(bool shown) {
  // The callback is taken out before it runs, so it hears one result at most, and a show that it
  // starts itself can store a new one.
  if (const auto callback = std::exchange(Self().showCallback, nullptr)) callback(shown);
}

void Listen(platform::IFullScreenAd& ad) {
  State& self = Self();
  const std::string unit = Adapter::AppOpenAdUnitId();
  const platform::AdResponseInfo response = ad.responseInfo;
  self.On(ad.opened, [=] {
    TarvoLogger::Log("App open ad full screen content opened.");
    SdkQaLog().LogAdMobAdShown(kQaMediation, kQaAdType, unit, response);
    FinishShow(true);
  });
  self.On(ad.closed, [] {
    TarvoLogger::Log("App open ad full screen content closed.");
    // The cooldown counts from closing, not from opening. LoadAd then drops the used ad and asks
    // for the next without a callback, so TryShowStartAd does not run again.
    Self().lastAdShownTime = Time::Real();
    SendEvent(Adapter::AD_IMPRESSION_EVENT_NAME);
    Adapter::LoadAd();
  });
  self.On(ad.failedToShow, [=](const platform::AdError& error) {
    TarvoLogger::LogWarning("App open ad failed to open full screen content with error : " +
                            error.message);
    SdkQaLog().LogAdShowFailure(kQaMediation, kQaAdType, unit, std::to_string(error.code),
                                error.message);
    FinishShow(false);
    Adapter::LoadAd();
  });
  self.On(ad.clicked, [] {
    TarvoLogger::Log("App open ad was clicked.");
    SendEvent(Adapter::AD_CLICK_EVENT_NAME);
  });
  self.On(ad.impressionRecorded, [] { TarvoLogger::Log("App open ad recorded an impression."); });
  self.On(ad.paid, [=](const platform::AdValue& value) {
    TarvoLogger::Log(fmt::format("App open ad paid {} {}.", value.micros, value.currencyCode));
    SdkQaLog().LogAdMobAdRevenue(kQaMediation, kQaAdType, unit, value, response);
  });
}

bool IsWithin(const std::function<int()>& seconds, double since) {
  // With 30 seconds and since at 100, a clock at 120 gives 30 > 20, which is within; at 130, 30 >
  // 30 is false. While since is still 0, the clock's own reading is compared.
  return seconds && seconds() > Time::Real() - since;
}

void OnForeground() {
  const State& self = Self();
  if (self.isWatchingAds) {
    return TarvoLogger::Log("Player is already watching ads, do not show the app open ad.");
  }
  if (self.isSafeExit) {
    TarvoLogger::Log("Player previously exited safely, do not show the app open ad.");
    // The mark covers one return only: it is cleared here, together with any wait that would have
    // cleared it later.
    return Adapter::SetIsSafeExit(false);
  }
  TarvoLogger::Log(
      fmt::format("FOREGROUNDAPP AT {}LATESTEXITTIME : {}", Time::Real(), self.lastExitTime));
  if (IsWithin(self.hooks.AppOpenAdSafeExistIntervalInSecondGetter, self.lastExitTime)) {
    return TarvoLogger::Log("Player returned very fast, do not show the app open ad.");
  }
  if (IsWithin(self.hooks.AppOpenAdOnResumeShowIntervalInSecondGetter, self.lastAdShownTime)) {
    return TarvoLogger::Log("Still in cooldown, do not show the app open ad.");
  }
  Adapter::ShowAd([](bool shown) {
    if (shown) SendEvent(Adapter::SHOW_ONRESUME_EVENT_NAME);
  });
}

void OnAppStateChanged(AppState appState) {
  State& self = Self();
  if (appState == AppState::Background) {
    TarvoLogger::Log("Application Paused");
    // Noted before the checks below, so the exit time is right even if ads become allowed only by
    // the time the player returns.
    self.lastExitTime = Time::Real();
    TarvoLogger::Log(fmt::format("lastexittime {}", self.lastExitTime));
  }
  const auto& showOnResume = self.hooks.AppOpenAdShouldShowOnResumeGetter;
  if (!Adapter::ShouldShowAppOpenAd() || (showOnResume && !showOnResume())) return;
  TarvoLogger::Log(fmt::format("App State changed to : {}", appState));
  if (appState == AppState::Foreground) OnForeground();
}

constexpr auto kStoredDateForm = "MM/dd/yyyy HH:mm:ss";

// The stored form puts the month first while TryParse is given year, month, day, so 03/09/2025
// 14:05:06 becomes 2025-03-09T14:05:06. Text that does not yield all six numbers counts as no
// earlier start ad, and the interval then holds nothing back.
std::optional<DateTime> LastStartAdTime() {
  const std::string text = Settings::GetString(Adapter::LAST_SHOWN_DATE_KEY);
  int month, day, year, hour, minute, second;
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d", &month, &day, &year, &hour, &minute,
                  &second) != 6) {
    return std::nullopt;
  }
  return DateTime::TryParse(
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second));
}

}  // namespace

void AppOpenAdAdapter::Init(AppOpenAdHooks hooks) {
  if (IsBlocked()) return;
  State& self = Self();
  if (self.isInitialized) return TarvoLogger::LogError("AppOpenAdAdapter --> already initialized!");
  self.On(AdNetwork().appStateChanged, &OnAppStateChanged);
  self.hooks = std::move(hooks);
  self.isInitialized = true;
  // LoadAd and TryShowStartAd both read the hooks, so these must be stored first.
  LoadAd(&TryShowStartAd);
}

bool AppOpenAdAdapter::IsInitialized() { return Self().isInitialized; }
bool AppOpenAdAdapter::IsSafeExit() { return Self().isSafeExit; }
bool AppOpenAdAdapter::IsWatchingAds() { return Self().isWatchingAds; }
void AppOpenAdAdapter::SetWatchingAdsStatus(bool isWatching) { Self().isWatchingAds = isWatching; }

void AppOpenAdAdapter::SetIsSafeExit(bool isSafeExit) {
  Self().isSafeExit = isSafeExit;
  // Drops a pending wait whichever value is set; otherwise the wait of an earlier SetSafeExit
  // could clear a newer mark too soon.
  Self().safeExitReset.reset();
  TarvoLogger::Log(fmt::format("IsSafeExit: {}", TrueOrFalse(isSafeExit)));
}

void AppOpenAdAdapter::SetSafeExit(float autoResetDelay) {
  SetIsSafeExit(true);
  // Without a timer the mark stays until OnForeground uses it up or SetIsSafeExit(false) is
  // called.
  if (autoResetDelay <= 0 || !IsInitialized()) return;
  Self().safeExitReset = std::make_unique<Owner>();
  AfterRealtime(*Self().safeExitReset, autoResetDelay, [] {
    SetIsSafeExit(false);
    TarvoLogger::Log("SafeExitAutoResetRoutine was called.");
  });
}

std::string AppOpenAdAdapter::AppOpenAdUnitId() {
  return TarvoAdSettings::Active().AdMobAppOpenAdUnitId();
}

bool AppOpenAdAdapter::ShouldShowAppOpenAd() {
  const auto& getter = Self().hooks.AppOpenAdShouldShowGetter;
  return !getter || getter();
}

bool AppOpenAdAdapter::CanShowAd() {
  return Self().ad && DateTime::Now() < Self().expireTime && ShouldShowAppOpenAd();
}

void AppOpenAdAdapter::LoadAd(std::function<void()> onAdLoaded) {
  if (IsBlocked()) return;
  // The old ad goes before the check, so when the game refuses app-open ads none is kept and none
  // is loaded.
  DestroyAd();
  if (!ShouldShowAppOpenAd()) return;

  const std::string unit = AppOpenAdUnitId();
  const auto onDone = [=](std::shared_ptr<platform::IFullScreenAd> ad,
                          std::optional<platform::AdError> error) {
    if (error || !ad) {
      // A null ad without an error is a failure too; a default AdError then fills in, so that
      // there is a code and a message to record. Nothing here tries again.
      const auto [code, message] = error.value_or(platform::AdError{});
      TarvoLogger::LogWarning(fmt::format("Failed to load the ad. (reason: {})", message));
      return SdkQaLog().LogAdLoadFailure(kQaMediation, kQaAdType, unit, std::to_string(code),
                                         message);
    }
    TarvoLogger::Log("App open ad loaded.");
    SdkQaLog().LogAdMobAdLoaded(kQaMediation, kQaAdType, unit, ad->responseInfo);
    Listen(*ad);
    Self().ad = std::move(ad);
    // An ad loaded at 09:00 can be shown until just before 13:00; at 13:00 CanShowAd refuses it
    // and ShowAd asks for another.
    Self().expireTime = DateTime::Now().AddHours(kAdLifetimeHours);
    if (onAdLoaded) onAdLoaded();
  };
  AdNetwork().Load(AdFormat::AppOpen, unit, AdMobAdRequests::Create(), WhileAlive(Self(), onDone));
}

void AppOpenAdAdapter::ShowAd(AdShownCallback callback) {
  if (IsBlocked()) return;
  State& self = Self();
  if (CanShowAd()) {
    TarvoLogger::Log("Showing app open ad.");
    self.showCallback = std::move(callback);
    return self.ad->Show();
  }
  TarvoLogger::LogError("App open ad cannot be shown!");
  // Reached when there is no ad, when it has expired or when the game says no; only expiry asks
  // for a new one. The callback is still usable here, because it is moved from only in the branch
  // above.
  if (self.ad && DateTime::Now() >= self.expireTime) LoadAd();
  if (callback) callback(false);
}

void AppOpenAdAdapter::DestroyAd() {
  if (!Self().ad) return;
  TarvoLogger::Log("Destroying app open ad.");
  Self().ad.reset();
}

void AppOpenAdAdapter::TryShowStartAd() {
  const AppOpenAdHooks& hooks = Self().hooks;
  const auto& showOnStart = hooks.AppOpenAdShouldShowOnStartGetter;
  if (!ShouldShowAppOpenAd() || !showOnStart || !showOnStart()) return;

  const auto& gapHours = hooks.AppOpenAdSonStartShowIntervalInHoursGetter;
  const std::optional<DateTime> last = LastStartAdTime();
  // Start ads are spaced by wall-clock time across runs: with a gap of 24, a last ad 20 hours ago
  // gives 20 < 24 and stops here. Without a stored date or an interval getter there is no wait.
  if (last && gapHours && (DateTime::Now() - *last).TotalHours() < gapHours()) return;

  ShowAd([](bool shown) {
    if (!shown) return;
    SendEvent(SHOW_ONSTART_EVENT_NAME);
    // Saved only for an ad that opened, so a failed show does not use up the interval.
    // LastStartAdTime parses this same form, so change the two together.
    Settings::SetString(LAST_SHOWN_DATE_KEY, DateTime::Now().Format(kStoredDateForm));
  });
}

}  // namespace pondero
