/*
 * Builds the table by which the UI host knows the game's screens, then hands it over in one call.
 * Each row ties a class to an identifier and a content file. Rows for the main screens are written
 * out here, while the social, quest, cash link, achievement and arena features supply lists of
 * their own that are moved in. Between the rows a few popups also start their own watching, and
 * this happens before the host has received the table.
 */
#include "app/wiring/features.h"
#include "game/core/ui/ui_host.h"
#include "game/economy/offers/offer_popups.h"
#include "game/extras/tutorials/tutorial_overlay.h"
#include "game/flow/fail/fail_flow_popup.h"
#include "game/flow/gift/level_gift_popup.h"
#include "game/retention/daily_gift/daily_gift_popup.h"
#include "game/retention/welcome_back/welcome_back_popup.h"
#include "game/screens/boosters/booster_offer_popup.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/home/home_layout.h"
#include "game/screens/lives/out_of_lives_popup.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "game/screens/other_games/other_games_layouts.h"
#include "game/screens/popups/notices.h"
#include "game/screens/popups/pre_notification_popup.h"
#include "game/screens/popups/quit_confirmation_popup.h"
#include "game/screens/popups/quit_level_popup.h"
#include "game/screens/popups/rate_us_popup.h"
#include "game/screens/privacy/delete_account_popups.h"
#include "game/screens/privacy/privacy_rights_popup.h"
#include "game/screens/settings/settings_layout.h"
#include "game/screens/shop/shop_layout.h"
#include "game/screens/widgets/watch_rewarded_ad.h"

namespace pondero {

void WireScreens() {
  // Collected locally, so that the host gets the whole table at once from the Register call at the
  // end.
  List<ScreenEntry> screens;
  // A row a screen: its class, its identifier, and its file in content/screens.
  screens.push_back(
      ScreenEntry::Of<TutorialOverlay>(UIControllerId::TutorialOverlay, "tutorial_overlay"));
  // A new row has three things to get right: the class in the angle brackets, the identifier and
  // the file name. A row copied from another needs all three changed.
  screens.push_back(ScreenEntry::Of<ShopLayout>(UIControllerId::ShopLayout, "shop"));
  // File names are written by hand and not derived from the class: this one leaves out the 1 and
  // the Popup. Renaming a content file therefore means changing the string in its row.
  screens.push_back(ScreenEntry::Of<FirstPurchaseOffer1Popup>(
      UIControllerId::FirstPurchaseOffer1Popup, "first_purchase_offer"));
  screens.push_back(ScreenEntry::Of<QuitConfirmationPopup>(UIControllerId::QuitConfirmationPopup,
                                                           "quit_confirmation"));
  screens.push_back(ScreenEntry::Of<GameplayLayout>(UIControllerId::GameplayLayout, "gameplay"));
  screens.push_back(ScreenEntry::Of<HomeLayout>(UIControllerId::HomeLayout, "home"));
  screens.push_back(ScreenEntry::Of<FailFlowPopup>(UIControllerId::FailFlowPopup, "fail_flow"));
  screens.push_back(ScreenEntry::Of<LevelGiftPopup>(UIControllerId::LevelGiftPopup, "level_gift"));
  screens.push_back(ScreenEntry::Of<WatchRewardedAdPopup>(UIControllerId::WatchRewardedAdPopup,
                                                          "watch_rewarded_ad"));
  screens.push_back(ScreenEntry::Of<SettingsLayout>(UIControllerId::SettingsLayout, "settings"));
  screens.push_back(
      ScreenEntry::Of<OurOtherGamesLayout>(UIControllerId::OurOtherGamesLayout, "other_games"));
  // Here the file name shares no word with the class, so searching the content for the class name
  // will not find it.
  screens.push_back(ScreenEntry::Of<FinalCrossPromoLayout>(UIControllerId::FinalCrossPromoLayout,
                                                           "end_of_content"));
  screens.push_back(
      ScreenEntry::Of<BoosterOfferPopup>(UIControllerId::BoosterOfferPopup, "booster_offer"));
  screens.push_back(
      ScreenEntry::Of<OutOfLivesPopup>(UIControllerId::OutOfLivesPopup, "out_of_lives"));
  screens.push_back(ScreenEntry::Of<QuitLevelPopup>(UIControllerId::QuitLevelPopup, "quit_level"));
  screens.push_back(ScreenEntry::Of<EconomyUpdateNoticePopup>(
      UIControllerId::EconomyUpdateNoticePopup, "economy_update_notice"));
  screens.push_back(ScreenEntry::Of<FailSystemInfoPopup>(UIControllerId::FailSystemInfoPopup,
                                                         "fail_system_info"));
  screens.push_back(
      ScreenEntry::Of<UnlockWarningPopup>(UIControllerId::UnlockWarningPopup, "unlock_warning"));
  screens.push_back(
      ScreenEntry::Of<SaveFailedPopup>(UIControllerId::SaveFailedPopup, "save_failed"));
  // Runs before Register below, so whatever it does at once cannot count on this popup being known
  // to the host yet. The same holds for the two other calls placed between the rows.
  SaveFailedPopup::WatchSettings();
  screens.push_back(ScreenEntry::Of<CloudSaveUnusablePopup>(UIControllerId::CloudSaveUnusablePopup,
                                                            "cloud_save_unusable"));
  // Started here and not awaited, as this function is no coroutine: the remaining rows are added
  // without waiting for its outcome.
  CloudSaveUnusablePopup::TellIfOwedAsync();
  screens.push_back(
      ScreenEntry::Of<AdsRemovedPopup>(UIControllerId::AdsRemovedPopup, "ads_removed"));
  // The call stands beside its popup's row to keep the two together. It takes nothing from the
  // list, so its place among the rows does not affect the table.
  AdsRemovedPopup::WatchPurchases();
  screens.push_back(ScreenEntry::Of<PreNotificationPopup>(UIControllerId::PreNotificationPopup,
                                                          "pre_notification"));
  screens.push_back(ScreenEntry::Of<RateUsPopup>(UIControllerId::RateUsPopup, "rate_us"));
  screens.push_back(ScreenEntry::Of<NoInternetConnectionPopup>(
      UIControllerId::NoInternetConnectionPopup, "no_internet"));
  screens.push_back(
      ScreenEntry::Of<PrivacyRightsPopup>(UIControllerId::PrivacyRightsPopup, "privacy_rights"));
  screens.push_back(
      ScreenEntry::Of<DeleteAccountPopup>(UIControllerId::DeleteAccountPopup, "delete_account"));
  // Confirming and completing are screens of their own, with their own identifiers and files, and
  // not states of the delete-account popup above.
  screens.push_back(ScreenEntry::Of<DeleteAccountConfirmPopup>(
      UIControllerId::DeleteAccountConfirmPopup, "delete_account_confirm"));
  screens.push_back(ScreenEntry::Of<DeleteAccountCompletedPopup>(
      UIControllerId::DeleteAccountCompletedPopup, "delete_account_completed"));
  // SocialScreens returns a fresh list, which lives until the loop ends, so its entries can be
  // moved out instead of copied. The host receives them after the rows above, in the order the
  // feature lists them.
  for (ScreenEntry& screen : SocialScreens()) screens.push_back(std::move(screen));
  for (ScreenEntry& screen : QuestScreens()) screens.push_back(std::move(screen));
  for (ScreenEntry& screen : CashLinkScreens()) screens.push_back(std::move(screen));
  // Written in braces with a full path, because the file lies outside content/screens. Compare the
  // shop's row, which gives just "shop". The class is named through typeid here, so the type and
  // the identifier must again be kept matching by hand.
  screens.push_back({typeid(WelcomeBackPopup), UIControllerId::WelcomeBackPopup,
                     "content/retention/welcome_back"});
  // Also a full path, for the same reason: a bare "daily_gift" would not name the retention
  // folder.
  screens.push_back(
      {typeid(DailyGiftPopup), UIControllerId::DailyGiftPopup, "content/retention/daily_gift"});
  for (ScreenEntry& screen : AchievementScreens()) screens.push_back(std::move(screen));
  for (ScreenEntry& screen : ArenaScreens()) screens.push_back(std::move(screen));
  // Has to stay last. The list is moved away here, so a row added after this line would never
  // reach the host.
  PonderoUIHost::Register(std::move(screens));
}

}  // namespace pondero
