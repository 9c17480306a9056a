#pragma once

#include "game/config/records/booster_type.h"
#include "game/core/localization/localized_string.h"
#include "game/screens/widgets/watch_rewarded_ad.h"

namespace pondero {

// A popup's wish for a booster that the player has none of.
struct BoosterOfferRequest {
  BoosterType booster = BoosterType::Hint;
  std::string source;
  Ref<PopupBase> host;
  AsyncFn<> reopenHost;                    // After a visit to the shop.
  AsyncFn<> onPurchased;                   // Runs the host's action again.
  std::function<Ref<Object>()> useTarget;  // Where the booster that is used at once lands.
};

namespace BoosterOffers {

inline constexpr std::string_view OfferDestination = "offer";
inline constexpr std::string_view ShopDestination = "shop";

// Offers a pack for bulbs or, if none is on sale, opens the shop.
Task<> ShowAsync(BoosterOfferRequest request);

}  // namespace BoosterOffers

struct BoosterOfferStyle {
  Picture icon;
  Color cardColor, titleColor;
  LocalizedString name, description;
  RECORD_FIELDS(icon, cardColor, titleColor, name, description)
};

// Sells one pack of a booster, and has its host use the first of them.
class BoosterOfferPopup final : public PopupBase {
 public:
  static constexpr auto ShopSource = "booster_offer";
  static constexpr auto GrantSource = "offer";
  static constexpr auto PurchaseSound = "SFX_Purchase_Bulbs";
  static constexpr float CardLift = 100;  // Makes room for the rewarded row.

  struct Terms {
    int price = 0, packSize = 0;
    bool CanSell() const { return price > 0 && packSize > 0; }
  };

  Ref<Image> boosterImage, cardImage;
  BoosterOfferStyle hintStyle, superHintStyle, skipStyle;
  Ref<Label> packSizeText, priceText, nameText, descriptionText;
  Ref<Button> buyButton;
  Ref<WatchRewardedAd> rewardedRowButton;
  FIELDS(PopupBase, boosterImage, cardImage, hintStyle, superHintStyle, skipStyle, packSizeText,
         priceText, nameText, descriptionText, buyButton, rewardedRowButton)

  static Terms CurrentTerms(BoosterType booster);

  Task<> InitializeAndShowAsync(BoosterOfferRequest request);
  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  Task<> OnBuyButtonClicked();
  Task<> DeliverAsync();
  Task<> OpenShopAndReturnAsync();

  BoosterOfferRequest _request;
  Terms _terms;
};

}  // namespace pondero
