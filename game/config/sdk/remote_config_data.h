#pragma once

#include "engine/base/list.h"
#include "game/config/sdk/remote_config_parameter.h"

namespace pondero {

struct RemoteConfigKeys {
  static constexpr std::string_view IsCloudXActive = "rc_is_cloudx_active";
  static constexpr std::string_view NeftaConfigJson = "rc_nefta_config_json";
};

// Which mediations report their ad revenue to our own analytics.
struct AdRevenueEventConfig {
  bool adMob = true;
  bool adMobBackfill = true;
  bool max = true;
  JSON_FIELDS(JsonName("admob", adMob), JsonName("admobBackfill", adMobBackfill), max)
};

struct NeftaRemoteConfig {
  bool isActive = true;
  bool isOptimizationEnabled = true;
  JSON_SNAKE_FIELDS(isActive, isOptimizationEnabled)
};

// The SDK layer's remote settings. Unlike the game's, their defaults are registered with the suite:
// a new one also goes into the list in the .cpp.
class RemoteConfigData {
  using Flag = RemoteConfigParameter<bool>;
  using Number = RemoteConfigParameter<int>;
  using Text = RemoteConfigParameter<std::string>;

 public:
  static constexpr Flag IsUserPropertySet{"is_user_property_set", false};
  static constexpr Text AdBlockDeviceListJson{Text::Entry{"block_device_list_android"},
                                              Text::Entry{"block_device_list_ios"}};
  static constexpr Text AdBlockRamListJson{Text::Entry{"block_ram_list_android"},
                                           Text::Entry{"block_ram_list_ios"}};
  static constexpr RemoteConfigParameter<pondero::AdRevenueEventConfig> AdRevenueEventConfig{
      "ad_revenue_event_config"};
  static constexpr Flag AppOpenAdEnabled{"app_open_ad_enabled", false};
  static constexpr Flag AppOpenAdOnStartEnabled{"app_open_ad_on_start_enabled", false};
  static constexpr Flag AppOpenAdOnResumeEnabled{"app_open_ad_on_resume_enabled", false};
  static constexpr Number AppOpenAdOnStartShowIntervalInHours{
      "app_open_ad_on_start_show_interval_in_hours", 1};
  static constexpr Number AppOpenAdOnResumeShowIntervalInSeconds{
      "app_open_ad_on_resume_show_interval_in_seconds", 2};
  static constexpr Number AppOpenAdSafeExitIntervalInSeconds{
      "app_open_ad_safe_exist_interval_in_seconds", 2};  // The server spells it so.
  static constexpr Flag PrivacyDeleteAccountEnabled{"rc_privacy_delete_account_enabled", true};

  static constexpr Flag IsCloudXActive{RemoteConfigKeys::IsCloudXActive, false};
  static constexpr RemoteConfigParameter<NeftaRemoteConfig> NeftaConfig{
      RemoteConfigKeys::NeftaConfigJson};
  static constexpr Number TestIntValue{"test_int", -1};
  static constexpr Text TestStringValue{"test_string", "test default from local"};
  static constexpr Flag TestBoolValue{"test_bool", false};

  // Objects from key to registered default, and to current value, in the order above.
  static Json GetDefaultValues();
  static Json GetAllParameters();

  // Comma-separated pieces, trimmed; those that are empty or no number are dropped.
  static List<int> ParseIntList(std::string_view value);
  static List<std::string> ParseStringList(std::string_view value);

  // A place for hosts to keep what they derive from the values.
  static Json& CachedValues();
  static void ClearCache();
};

}  // namespace pondero
