#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/economy/cards/iap_offer_carousel_view.h"
#include "game/level/level_seams.h"

namespace pondero {

namespace OutOfLivesOfferSequence {
// Those of the two packs with eternal life that may be offered.
List<ProductName> ResolveVisibleOffers();
}  // namespace OutOfLivesOfferSequence

// Offers one life for an ad or for bulbs, all of them for bulbs, or a pack. Each showing ends with
// exactly one of its caller's actions, and ends by itself when lives are full or eternal.
class OutOfLivesPopup final : public PopupBase {
 public:
  static constexpr auto ShopSource = "out_of_lives";

  enum class Mode { OutOfLives, NeedMoreLife };
  enum class RefillOneAction { RewardedAd, Bulb, Shop };

  Ref<Button> closeButton, refillOneButton, refillAllButton;
  Ref<Label> refillOnePriceText, refillAllAmountText, refillAllPriceText, lifeCountText, titleText;
  Ref<Object> freeItems, paidItems;  // The two looks of the refill-one button.
  Ref<IapOfferCarouselView> offerCarousel;
  LocalizedString outOfLivesTitle, needMoreLifeTitle;
  FIELDS(PopupBase, closeButton, refillOneButton, refillAllButton, refillOnePriceText,
         refillAllAmountText, refillAllPriceText, lifeCountText, titleText, freeItems, paidItems,
         offerCarousel, outOfLivesTitle, needMoreLifeTitle)

  static RefillOneAction ResolveRefillOneAction(bool rewardedAdReady, int bulbCount, int price);
  static bool IsLifeNeedMet();

  // Both end when the popup has appeared, or has proved needless.
  static Task<> ShowAsync(OutOfLivesActions actions, std::string source);
  Task<> InitializeAndShowAsync(OutOfLivesActions actions, std::string source);

  void OnBackButtonSignalReceived() override { Close(); }
  void OnCreate() override;

 private:
  void Refresh();
  bool CloseIfLifeNeedMet();
  bool MayRefill();
  Task<> InvokeCallBackAsync(AsyncFn<> callback);
  void Close();
  Task<> RefillOne();
  Task<> RefillAll();
  void AddLife(std::string_view source);
  Task<> OpenShopAndReturnAsync(std::string result);
  Task<> OnOfferTapped(ProductName product);
  void SendResult(std::string_view result, std::optional<ProductName> product = {}) const;

  OutOfLivesActions _actions;
  std::string _source;
  Mode _mode = Mode::OutOfLives;
  int _refillOnePrice = 0, _refillAllPrice = 0;
  RefillOneAction _refillOneAction = RefillOneAction::Shop;
  bool _isPurchasing = false, _isExiting = false;
};

}  // namespace pondero
