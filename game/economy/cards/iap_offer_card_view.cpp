/*
 * Fills a card from an offer and keeps its price and its click tied to the product shown. Setup
 * may run again for another offer, since it drops its earlier subscriptions before it adds new
 * ones.
 */
#include "game/economy/cards/iap_offer_card_view.h"

#include "game/core/localization/font_localizer.h"
#include "game/economy/store/store_layer.h"

namespace pondero {

REGISTER_COMPONENT(IapOfferCardView);

void IapOfferCardView::Setup(const IapOfferDefinition& definition, ClickHandler onClick) {
  _product = definition.productName;
  ShowTranslation(offerNameText, definition.ResolveDisplayName());
  backgroundImage->color = definition.backgroundColor;
  nameTagImage->color = definition.nameTagColor;
  RefreshPrice();
  StoreLayer::OnInitialized.Unsubscribe(*this);
  // Before the store is ready there may be no price, so the text is set again once it is.
  if (!StoreLayer::IsInitialized()) On(StoreLayer::OnInitialized, [this] { RefreshPrice(); });
  contentSetter->Refresh(_product);
  button->onClick.Unsubscribe(*this);
  // The product is read at the click, not stored in the handler. Without an onClick the card adds
  // no handler.
  if (onClick) On(button->onClick, [this, onClick] { onClick(_product); });
}

void IapOfferCardView::SetCarouselState(bool isShown, bool isInteractable) {
  SetActive(isShown);
  canvasGroup->alpha = isShown ? 1 : 0;
  canvasGroup->interactable = isInteractable;
  // A card that takes no input also lets hits through to what lies behind it.
  canvasGroup->SetBlocksHits(isInteractable);
}

std::string IapOfferCardView::ResolvePriceText(ProductName product) {
  const std::optional<StorePrice> price = StoreLayer::PriceOf(product);
  return price ? PriceText(*price) : "";
}

}  // namespace pondero
