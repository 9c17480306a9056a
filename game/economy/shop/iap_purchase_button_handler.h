#pragma once

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "game/economy/store/product.h"

namespace pondero {

// Makes the Button on its object buy a product, and shows the price and any discount.
class IapPurchaseButtonHandler final : public Component {
 public:
  static constexpr char NOT_INITIALIZED_PRICE_STRING[] = "---";

  ProductName productName = ProductName::None;
  OptionalRef<Label> priceText;
  bool hasOldPrice = false;
  List<ProductName> oldProductNames;  // Their prices add up to the old price.
  OptionalRef<Label> oldPriceText, discountText;
  OptionalRef<Object> discountTextHolder;
  FIELDS(Component, productName, priceText, hasOldPrice, oldProductNames, oldPriceText,
         discountText, discountTextHolder)

  int DiscountPercentage() const { return _discountPercentage; }
  std::string LocalizedPriceString() const { return priceText ? priceText->Text() : ""; }
  // Without old products, those it had stay.
  void UpdateProduct(ProductName product, const List<ProductName>& oldProducts = {});

  void OnCreate() override;

 private:
  void RefreshPriceDisplay();
  void ShowDiscount(int64_t priceMicros);
  void OnIAPSystemInitializationFailed();
  void OnIAPButtonTapped();

  int _discountPercentage = 0;
};

}  // namespace pondero
