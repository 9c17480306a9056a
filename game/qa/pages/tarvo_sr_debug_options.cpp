/*
 * Supplies the buttons for device, remote config, settings, ads and privacy. Options pairs each
 * action with a category, a label and an operation name, and a press runs the action through
 * DebugButton, which logs what it throws. The longer state reports are written through SdkInfo,
 * while ad and privacy actions call their service and log the request or its result. The settings
 * report turns objects into Json first, then flattens them to lines and masks values whose names
 * end in Key or Token.
 */
#include "game/qa/pages/tarvo_sr_debug_options.h"

#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/session/tarvo_api.h"
#include "game/qa/pages/debug_button.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/attribution/adjust_adapter.h"
#include "game/sdk/privacy/tarvo_privacy.h"
#include "game/sdk/startup/tarvo_config.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/device.h"
#include "platform/remote_config.h"

namespace pondero::TarvoSrDebugOptions {
namespace {

constexpr auto kMask = "***";

// The default argument is evaluated at the call, so it names the calling function: a call from
// LogTarvoSettings is logged under "LogTarvoSettings".
void SdkInfo(std::string_view text, std::string_view operation = __builtin_FUNCTION()) {
  TarvoLogger::Log(text, operation, "SROptions.TarvoDebug.cpp");
}

Task<> LogDeviceInfo() {
  const auto fetcher = TarvoApi::AttributionFetcher();
  if (!fetcher) throw InvalidOperationError("TarvoApi is not initialized");
  const auto authentication = ApiUtil::Authentication();
  const auto user = authentication ? authentication->User() : backend::auth_api::User();

  // Collected in one text and logged once at the end, so the waits below cannot let other log
  // lines in between. If one of them throws, none of the text is logged.
  std::string text = "[SRDebug] Device Info\n";
  const auto add = [&](std::string_view label, std::string_view value) {
    text += fmt::format("{}: {}\n", label, value);
  };
  // Without authentication these two stay empty, so a default user's id is not taken for a real
  // one.
  add("Authenticated", authentication ? TrueOrFalse(authentication->Authenticated()) : "");
  add("UserId", authentication ? user.id.ToString() : "");
  add("DeviceId", user.deviceId.value_or(""));
  add("VendorAdId", user.vendorAdId.value_or(""));
  add("AdjustId", (co_await fetcher->GetAdjustIdAsync()).value_or(""));
  add("VendorId", (co_await fetcher->GetVendorIdAsync()).value_or(""));
  add("IDFV", (co_await fetcher->GetAdjustIdfvAsync()).value_or(""));
  add("Network", fetcher->GetNetworkInfo().value_or("N/A"));
  add("Campaign", fetcher->GetCampaignInfo().value_or("N/A"));
  add("Channel", fetcher->GetChannelInfo().value_or("N/A"));
  add("Platform", platform::IDevice::kPlatformName);
  add("AppVersion", Seam<platform::IDevice>().AppVersion());
  SdkInfo(text);
}

void SetTestAttribution() {
  AdjustAdapter::SetTestAttribution();
  // Reads the values back from the adapter, so the line shows what it now reports rather than what
  // was asked for.
  Log::Info("[SRDebug] Test attribution set. Network: {}, Campaign: {}, Channel: {}",
            AdjustAdapter::NetworkInfo(), AdjustAdapter::CampaignInfo(),
            AdjustAdapter::TrackerNameInfo());
}

void LogRemoteConfigValues() {
  auto values = Seam<platform::IRemoteConfig>().AllValues();
  SdkInfo(fmt::format("[SRDebug] Remote Config Active Values ({})", values.size()));
  if (values.empty()) SdkInfo("[SRDebug] Remote Config has no active values.");
  // Sorted by key, so that two reports can be compared line by line.
  std::ranges::sort(values, {}, &platform::ActiveRemoteValue::key);
  for (const auto& [key, text, source] : values)
    SdkInfo(fmt::format("[SRDebug] RC {}: {} (Source: {})", key, text, source));
}

// Arrays are written by recursion. A null inside an array becomes an empty item, while a null on
// its own becomes "null": ["a", null, "b"] gives "[a, , b]".
std::string FormatValue(const Json& value) {
  if (value.IsNull()) return "null";
  if (value.IsBool()) return std::string(TrueOrFalse(value.AsBool()));
  if (!value.IsArray()) return value.Text();
  std::vector<std::string> items;
  for (const Json& item : value.Items()) items.push_back(item.IsNull() ? "" : FormatValue(item));
  return "[" + Join(items, ", ") + "]";
}

// Walks nested objects and joins their names with dots: {"android": {"mediation": "X"}} adds the
// line "android.mediation: X", indented by two spaces.
void AppendProperties(std::string& text, const std::string& prefix, const Json& object) {
  for (const auto& [name, value] : object.Members()) {
    // The mask goes by the end of the name, case included, so a new secret setting needs a name
    // that ends in Key or Token to be hidden here.
    const bool isSecret = name.ends_with("Key") || name.ends_with("Token");
    if (value.IsObject()) {
      AppendProperties(text, prefix + name + ".", value);
    } else {
      text += fmt::format("  {}{}: {}\n", prefix, name, isSecret ? kMask : FormatValue(value));
    }
  }
}

void AppendObjectProperties(std::string& text, std::string_view title, const Json& object) {
  text += fmt::format("{}:\n{}", title, object.IsNull() ? "  null\n" : "");
  AppendProperties(text, "", object);
}

Json ConfigProperties() {
  const TarvoConfig& config = TarvoConfig::Instance();
  // An empty GameId counts as not initialized: the caller then gets a default Json in place of the
  // properties.
  if (config.GameId.empty()) return {};
  // The token and the key are masked already here, so their values do not enter the report's Json.
  return Json::Object({{"IsInitialized", true},
                       {"GameId", config.GameId},
                       {"AdjustAppToken", kMask},
                       {"AdjustEnvironment", EnumName(config.AdjustEnvironment)},
                       {"EncryptionKey", kMask},
                       {"TarvoLoggerLogLevel", EnumName(config.TarvoLoggerLogLevel())}});
}

Json AdProperties() {
  const TarvoAdSettings& settings = TarvoAdSettings::Active();
  Json properties = ToJson(settings);
  // ToJson must have written an "android" object, because the mediation is set through what Find
  // returns. "ios" is set as a whole and holds the mediation alone.
  properties.Find("android")->Set("mediation", EnumName(settings.AndroidMediation()));
  properties.Set("ios", Json::Object({{"mediation", EnumName(settings.IosMediation())}}));
  return properties;
}

void LogTarvoSettings() {
  std::string text = "[SRDebug] Tarvo Settings\n";
  AppendObjectProperties(text, "TarvoConfig", ConfigProperties());
  AppendObjectProperties(text, "TarvoAdSettings", AdProperties());
  SdkInfo(text);
}

void ShowMaxMediationDebugger() {
  Seam<platform::IMediationSdk>().ShowMediationDebugger();
  Log::Info("[SRDebug] MAX mediation debugger requested.");
}

void ShowAdMobMediationDebugger() {
  if (Seam<platform::IAdNetwork>().OpenAdInspector()) {
    Log::Info("[SRDebug] AdMob Ad Inspector requested.");
  } else {
    Log::Warning(
        "[SRDebug] AdMob Ad Inspector is not available in this Google Mobile Ads SDK version.");
  }
}

// Called after the banner request, so Visible is the state that follows it. The callers pass
// __func__, which puts "ShowBanner" or "HideBanner" in the line.
void LogBannerRequest(std::string_view request) {
  Log::Info("[SRDebug] {} requested. Visible: {}", request,
            TrueOrFalse(TarvoAdService::IsBannerViewVisible()));
}

void ShowBanner() {
  TarvoAdService::ShowBanner();
  LogBannerRequest(__func__);
}

void HideBanner() {
  TarvoAdService::HideBanner();
  LogBannerRequest(__func__);
}

// Ready is read before the show call, so it tells whether an ad was there when the button was
// pressed; the outcome comes through the callback.
void ShowInterstitial() {
  Log::Info("[SRDebug] ShowInterstitial requested. Ready: {}",
            TrueOrFalse(TarvoAdService::IsInterstitialAdReady()));
  TarvoAdService::ShowInterstitial([](bool isShown) {
    Log::Info("[SRDebug] Interstitial completed. IsShown: {}", TrueOrFalse(isShown));
  });
}

void ShowRewarded() {
  Log::Info("[SRDebug] ShowRewarded requested. Ready: {}",
            TrueOrFalse(TarvoAdService::IsRewardedAdReady()));
  TarvoAdService::ShowRewardedAd([](bool isRewarded) {
    Log::Info("[SRDebug] Rewarded completed. IsRewarded: {}", TrueOrFalse(isRewarded));
  });
}

void LogPrivacyState() {
  Log::Info("[SRDebug] Privacy UserId: {}", TarvoPrivacy::UserId().value_or("null"));
  // The answer comes through a callback, so it gets a log line of its own.
  Seam<platform::IAttributionSdk>().IsEnabled(
      [](bool isEnabled) { Log::Info("[SRDebug] Adjust IsEnabled: {}", TrueOrFalse(isEnabled)); });
}

Task<> DeleteMyData() {
  const bool isDeleted = co_await TarvoPrivacy::DeleteMyDataAsync();
  Log::Info("[SRDebug] DeleteMyDataAsync result: {}", TrueOrFalse(isDeleted));
}

}  // namespace

platform::DebugOptions Options() {
  // The third entry is the name a failure is logged under. It is typed by hand, so it must be
  // changed along with the function's name.
  const DebugButton buttons[] = {
      {DeviceCategory, "Log Device Info", "LogDeviceInfo", LogDeviceInfo},
      {DeviceCategory, "Set Test Attribution", "SetTestAttribution", SetTestAttribution},
      {FirebaseCategory, "Log Remote Config Values", "LogRemoteConfigValues",
       LogRemoteConfigValues},
      {ConfigCategory, "Log Tarvo Settings", "LogTarvoSettings", LogTarvoSettings},
      {AdsCategory, "Show MAX Mediation Debugger", "ShowMaxMediationDebugger",
       ShowMaxMediationDebugger},
      {AdsCategory, "Show AdMob Mediation Debugger", "ShowAdMobMediationDebugger",
       ShowAdMobMediationDebugger},
      {AdsCategory, "Show Banner", "ShowBanner", ShowBanner},
      {AdsCategory, "Hide Banner", "HideBanner", HideBanner},
      {AdsCategory, "Show Interstitial", "ShowInterstitial", ShowInterstitial},
      {AdsCategory, "Show Rewarded", "ShowRewarded", ShowRewarded},
      {PrivacyCategory, "Log Privacy State", "LogPrivacyState", LogPrivacyState},
      {PrivacyCategory, "Delete My Data", "DeleteMyData", DeleteMyData},
      {PrivacyCategory, "Restart App", "RestartApp", TarvoPrivacy::RestartApp},
  };
  // The range constructor converts each DebugButton to a DebugOption that holds its own copy, so
  // the local array may end with this call.
  return {std::begin(buttons), std::end(buttons)};
}

}  // namespace pondero::TarvoSrDebugOptions
