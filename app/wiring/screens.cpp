#include "app/wiring/features.h"
#include "game/core/ui/ui_host.h"
#include "game/economy/offers/offer_popups.h"
#include "game/extras/tutorials/tutorial_overlay.h"
#include "game/flow/fail/fail_flow_popup.h"
#include "game/flow/gift/level_gift_popup.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/home/home_layout.h"
#include "game/screens/popups/quit_confirmation_popup.h"
#include "game/screens/shop/shop_layout.h"
#include "game/screens/widgets/watch_rewarded_ad.h"

namespace pondero {

void WireScreens() {
  List<ScreenEntry> screens;
  // A row a screen: its class, its identifier, and its file in content/screens.
  screens.push_back(
      ScreenEntry::Of<TutorialOverlay>(UIControllerId::TutorialOverlay, "tutorial_overlay"));
  screens.push_back(ScreenEntry::Of<ShopLayout>(UIControllerId::ShopLayout, "shop"));
  screens.push_back(ScreenEntry::Of<FirstPurchaseOffer1Popup>(
      UIControllerId::FirstPurchaseOffer1Popup, "first_purchase_offer"));
  screens.push_back(ScreenEntry::Of<QuitConfirmationPopup>(UIControllerId::QuitConfirmationPopup,
                                                           "quit_confirmation"));
  screens.push_back(ScreenEntry::Of<GameplayLayout>(UIControllerId::GameplayLayout, "gameplay"));
  screens.push_back(ScreenEntry::Of<HomeLayout>(UIControllerId::HomeLayout, "home"));
  screens.push_back(ScreenEntry::Of<FailFlowPopup>(UIControllerId::FailFlowPopup, "fail_flow"));
  screens.push_back(ScreenEntry::Of<LevelGiftPopup>(UIControllerId::LevelGiftPopup, "level_gift"));
  screens.push_back(ScreenEntry::Of<WatchRewardedAdPopup>(UIControllerId::WatchRewardedAdPopup, "watch_rewarded_ad"));
  PonderoUIHost::Register(std::move(screens));
}

}  // namespace pondero
