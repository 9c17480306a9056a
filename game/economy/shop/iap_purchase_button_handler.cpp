/*
 * Runs a buy button from placeholder to price to purchase. At creation it shows the price at once
 * if the store is ready, and otherwise waits for the store to report success or failure. Changing
 * the product goes through the same refresh. A tap looks up the product of that moment, so it buys
 * what the button was last given.
 */
#include "game/economy/shop/iap_purchase_button_handler.h"

#include "engine/ui/button.h"
#include "game/economy/store/store_layer.h"

namespace pondero {
namespace {

void Write(const Ref<Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

REGISTER_COMPONENT(IapPurchaseButtonHandler);

void IapPurchaseButtonHandler::OnCreate() {
  if (discountTextHolder) discountTextHolder->Hide();
  On(GetOrAdd<Button>()->onClick, [this] { OnIAPButtonTapped(); });
  Write(priceText, NOT_INITIALIZED_PRICE_STRING);
  // Returns here when the store is ready, so the two subscriptions below are made only while its
  // answer is still due.
  if (StoreLayer::IsInitialized()) return RefreshPriceDisplay();
  On(StoreLayer::OnInitialized, [this] { RefreshPriceDisplay(); });
  On(StoreLayer::OnInitializationFailed, [this] { OnIAPSystemInitializationFailed(); });
}

void IapPurchaseButtonHandler::UpdateProduct(ProductName product,
                                             const List<ProductName>& oldProducts) {
  productName = product;
  if (!oldProducts.empty()) oldProductNames = oldProducts;
  // Before the store is ready nothing is drawn, as the subscription made in OnCreate will show the
  // new product.
  if (StoreLayer::IsInitialized()) RefreshPriceDisplay();
}

void IapPurchaseButtonHandler::RefreshPriceDisplay() {
  constexpr auto kWhere = "IapPurchaseButtonHandler.RefreshPriceDisplay()";
  const std::optional<IapProductDefinition> definition = StoreLayer::DefinitionOf(productName);
  const std::optional<StorePrice> price = StoreLayer::PriceOf(productName);
  if (!definition) {
    Log::Error("{} --> Product definition is null! (Key: {})", kWhere, productName);
  } else if (!price) {
    Log::Error("{} --> Store product not found! (StoreId: {})", kWhere, definition->storeId);
  } else {
    Write(priceText, PriceText(*price));
    if (hasOldPrice) ShowDiscount(price->micros);
  }
}

void IapPurchaseButtonHandler::ShowDiscount(int64_t priceMicros) {
  StorePrice total;
  // Old products without a price are left out of the sum. The currency is that of the last one
  // found, so they must all share one.
  for (const ProductName product : oldProductNames) {
    if (const auto old = StoreLayer::PriceOf(product)) {
      total = {old->isoCurrencyCode, total.micros + old->micros};
    }
  }
  // Also keeps the division below from dividing by zero when no old price was found.
  if (total.micros <= 0) return;
  Write(oldPriceText, PriceText(total));
  // Old prices of 4,000,000 and 6,000,000 micros against a price of 6,990,000 give 301,000,000 /
  // 10,000,000, which is cut to 30. A saving below one percent becomes 0 and hides the holder.
  _discountPercentage = static_cast<int>((total.micros - priceMicros) * 100 / total.micros);
  if (!discountText) return;
  discountText->SetText(fmt::format("{}%", _discountPercentage));
  if (discountTextHolder) discountTextHolder->SetActive(_discountPercentage > 0);
}

void IapPurchaseButtonHandler::OnIAPSystemInitializationFailed() {
  Write(priceText, NOT_INITIALIZED_PRICE_STRING);
  Write(oldPriceText, NOT_INITIALIZED_PRICE_STRING);
  Write(discountText, "");
  if (discountTextHolder) discountTextHolder->Hide();
  // Keeps DiscountPercentage() from reporting a discount that is no longer shown.
  _discountPercentage = 0;
}

void IapPurchaseButtonHandler::OnIAPButtonTapped() {
  const std::string storeId =
      StoreLayer::DefinitionOf(productName).value_or(IapProductDefinition{}).storeId;
  if (StoreLayer::IsInitialized()) return StoreLayer::Purchase(storeId);
  Log::Error("OnIAPButtonTapped() --> In App Purchasing is not initialized! ({})", storeId);
}

}  // namespace pondero
