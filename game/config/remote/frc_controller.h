/*
 * Lists the game's remote settings, each as a key with a typed default. An entry is looked up when
 * it is read, and gives its default until the manager has seen the suite start. As the entries are
 * static constants, a JSON one can also be the template argument that ties a RemoteRecord to its
 * key. The lookup goes by the key string: a member can be renamed freely, but a changed key reads
 * another remote setting.
 */
#pragma once

#include "engine/base/list.h"
#include "game/config/remote/parameter_info.h"

namespace pondero {

// Every remote setting of the game, as in FRCController::ZibboTokenCount.Value(). An empty JSON
// text stands for the defaults of the record that is read from it.
class FRCController {
  using Flag = ParameterInfo<bool>;
  using Number = ParameterInfo<int>;
  using Text = ParameterInfo<std::string>;

 public:
  static constexpr Flag IsImmersiveAdsActive{"immersive_ads_active", true};
  static constexpr Flag IsUserPropertySet{"is_user_property_set", false};
  static constexpr Flag PrivacyDeleteAccountEnabled{"rc_privacy_delete_account_enabled", true};
  // With no second argument the default is empty text, so a RemoteRecord on such an entry yields
  // its record's own defaults.
  static constexpr Text BannerConfigJson{"banner_config_json"};
  static constexpr Text InterstitialConfigJson{"interstitial_config_json"};
  static constexpr Text RewardedConfigJson{"rewarded_config_json"};
  static constexpr Flag IsUseNefta{"use_nefta", false};
  // A comma-separated list, not JSON; ParseToIntList turns this default into 1 and 8.
  static constexpr Text RateUsLevels{"rate_level_index", "1,8"};
  static constexpr Text CrossPromoConfigJson{"cross_promo_config_json"};
  static constexpr Text SocialMediaConfigJson{"social_media_config_json"};
  static constexpr Text NotificationConfigJson{"notification_config_json_v2"};
  // The default is an empty JSON array. It is not blank, so a JSON reader parses it instead of
  // taking the path for blank text.
  static constexpr Text MainLevelOrderJsonV2{"main_level_order_json_v2", "[]"};
  // The key does not mirror the member's name, so search for the string when matching it with the
  // remote side.
  static constexpr Text EconomyConfigJson{"economy_config_v2"};
  static constexpr Number FailSystemStartLevel{"fail_system_start_level", 11};
  static constexpr Number ZibboTokenCount{"zibbo_token_count", 5};
  static constexpr Text FailImmunityConfigJson{"fail_immunity_config_json"};
  static constexpr Text FailFlowConfigJson{"fail_flow_config_json_v2"};
  // As with the level order, the default is real JSON, here an object without members.
  static constexpr Text DailyManipulationData{"daily_manipulation_data", "{}"};
  static constexpr Flag IsCinematicSystemEnabled{"cinematic_system_enabled", false};
  static constexpr Text DailyGiftConfigsJson{"daily_gift_configs_json_v2"};
  static constexpr Text ZibboQuestConfigJson{"zibbo_quest_config_json_v2"};
  static constexpr Text ZibboArenaConfigJson{"zibbo_arena_config_json"};
  static constexpr Text SocialLoginConfigJson{"social_login_config_json"};
  static constexpr Text InternetCheckConfigJson{"internet_check_config_json"};
  static constexpr Text BoosterConfigJson{"booster_config_json"};
  static constexpr Text TutorialConfigJson{"tutorial_config_json"};
  static constexpr Text LevelFlowConfigJson{"level_flow_config_json"};
  static constexpr Text LevelGiftConfigJson{"level_gift_config_json"};
  static constexpr Text CashLinkConfigJson{"cash_link_config"};
  static constexpr Text WelcomeBackConfigJson{"welcome_back_config_json"};
  static constexpr Text IAPOfferConfigsJson{"iap_offer_configs_json"};
  static constexpr Text IAPPackConfigsJson{"iap_pack_configs_json_v2"};
  static constexpr Text AppOpenAdConfigJson{"app_open_ad_config_json"};
  static constexpr Text AdBlockDeviceListJson{"block_device_list_json"};
  static constexpr Text AdBlockRamListJson{"block_ram_list_json"};
};

// Readers of comma-separated values. Every piece keeps its place: one that is no number gives 0.
namespace FRCExtensions {
// Use this where the index of a number matters. RemoteConfigData::ParseIntList drops bad pieces
// instead, so there "1,x,8" becomes 1, 8.
List<int> ParseToIntList(const ParameterInfo<std::string>& parameter);
// Pieces come as Split returns them; blank ones are not filtered out here, unlike in
// RemoteConfigData::ParseStringList.
List<std::string> ParseToStringList(const ParameterInfo<std::string>& parameter);
}  // namespace FRCExtensions

}  // namespace pondero
