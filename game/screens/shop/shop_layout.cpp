/*
 * Opens the shop, remembers where the player came from, and offers a rewarded ad on the way out.
 * The remembered source feeds the rewarded events here and in the popup. The first-purchase card
 * is worked out anew when the shop appears, when ads are removed and when the offer is bought,
 * each time through ApplyFpoVariant.
 */
#include "game/screens/shop/shop_layout.h"

#include "engine/base/seam.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/services/level_identity.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/offers/first_purchase_offer.h"
#include "game/economy/offers/my_iap_offers_manager.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {
namespace {

constexpr char kPlacement[] = "shop";

// Outlasts the screen, which goes with the game scene.
struct ShopVisits {
  std::string source;
  ProductName reportedFpoCardVariant = ProductName::None;
};

}  // namespace

REGISTER_COMPONENT(ShopLayout);

Task<> ShopLayout::InitializeAndNavigateAsync(std::string source, AsyncFn<> onNavigatedToPrevious) {
  const Ref<ShopLayout> shop = co_await UIManager::GetUIAsync<ShopLayout>();
  co_await shop->NavigateFromActiveLayoutAsync(std::move(onNavigatedToPrevious));
  // Copied, not moved, because the event below still reads it.
  Global<ShopVisits>().source = source;
  ICurrentLevel& level = Seam<ICurrentLevel>();
  FirebaseEventManager::SendEvent("c_shop_redirection",
                                  {{"level_no", EventValues::Level(level.LevelNo())},
                                   {"level_id", level.LevelID()},
                                   {"source", EventValues::OrUnknown(source)}});
}

void ShopLayout::OnCreate() {
  LayoutBase::OnCreate();
  // The store reports what the player owns by itself, at every start.
  restorePurchaseButton->Hide();
  // The source is looked up when the reward comes, not captured here, so it belongs to the latest
  // opening of the shop.
  watchRewardedAd->OnRewarded(
      [] { return kPlacement; },
      [] { FirebaseConstants::SendRewardedEvent(kPlacement, Global<ShopVisits>().source); });
}

void ShopLayout::OnStart() {
  On(MyIAPManager::OnAdsRemoved, [this] { ApplyFpoVariant(); });
  On(MyIAPManager::OnFirstPurchaseOfferPurchased, [this] { ApplyFpoVariant(); });
}

void ShopLayout::OnVisibilityChanged(bool isVisible) {
  if (isVisible) ApplyFpoVariant();
}

Task<> ShopLayout::OnNavigatedToPrevious() {
  // Without a ready ad the popup would have nothing to play, and a popup that is already up is
  // left alone.
  if (!MyAdManager::IsRewardedAdReady() || UIManager::ActivePopup()) co_return;
  const Ref<WatchRewardedAdPopup> popup = co_await UIManager::GetUIAsync<WatchRewardedAdPopup>();
  co_await popup->InitializeAndShowAsync("shop_return", Global<ShopVisits>().source);
}

void ShopLayout::ApplyFpoVariant() {
  const ProductName resolved = MyIAPOffersManager::ResolveFirstPurchaseVariant();
  // Comes before the early return, so the card's visibility is updated even when no variant is
  // left.
  fpoContainer->SetActive(MyIAPOffersManager::IsFpoCardVisible(resolved));
  // VariantFor falls back on front(), which needs a list with at least one entry.
  if (resolved == ProductName::None || fpoCardVariants.empty()) return;
  const FpoCardVariant& variant = VariantFor(resolved);
  // The exchange stores the new variant and gives back the old one, so only a change is reported.
  // From None to A sends an event, A again sends none, and A to B sends one. A spell of None
  // returns above and leaves the value alone, so A, None, A reports A once.
  if (std::exchange(Global<ShopVisits>().reportedFpoCardVariant, resolved) != resolved) {
    FirstPurchaseOfferAnalytics::SendShown(resolved, FirstPurchaseOfferAnalytics::ShopSurface,
                                           Seam<ICurrentLevel>().LevelNo());
  }
  // Taken from the variant and not from the resolved product, so button and title agree even when
  // the first entry stands in.
  fpoButton->UpdateProduct(variant.product, variant.oldProducts);
  fpoContent->Refresh();
  Localize(fpoTitleText, variant.title);
}

const FpoCardVariant& ShopLayout::VariantFor(ProductName product) const {
  const auto match = std::ranges::find(fpoCardVariants, product, &FpoCardVariant::product);
  if (match != fpoCardVariants.end()) return *match;
  Log::Error("ShopLayout has no FpoCardVariant for {}; using the first entry.", product);
  return fpoCardVariants.front();
}

}  // namespace pondero
