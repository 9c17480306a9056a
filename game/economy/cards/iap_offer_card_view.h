/*
 * Declares how an offer looks and the card that shows it. Setup has to come first, as it sets the
 * product that the price and the click depend on; visibility and position can then change without
 * it.
 */
#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "game/economy/cards/iap_offer_card_content_setter.h"

namespace pondero {

// How a product's card looks.
struct IapOfferDefinition {
  // Names the product whose items and price the card looks up in the store; the other fields are
  // looks alone.
  ProductName productName = ProductName::None;
  LocalizedString displayName;
  Color backgroundColor;
  Color nameTagColor;
  RECORD_FIELDS(productName, displayName, backgroundColor, nameTagColor)

  std::string ResolveDisplayName() const { return displayName.Get(); }
};

// A product as a tile: its name, its items and its price.
class IapOfferCardView final : public Component {
 public:
  using ClickHandler = std::function<void(ProductName)>;

  Ref<Button> button;
  Ref<Label> priceText, offerNameText;
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> backgroundImage, nameTagImage;
  Ref<IapOfferCardContentSetter> contentSetter;
  FIELDS(Component, button, priceText, offerNameText, canvasGroup, backgroundImage, nameTagImage,
         contentSetter)

  ProductName Product() const { return _product; }
  Ref<Rect> RectTransform() const { return Rect::Of(GetObject()); }

  void Setup(const IapOfferDefinition& definition, ClickHandler onClick);
  // Ties input to visibility, while a carousel can set them apart: true and false give a card that
  // is seen but cannot be pressed.
  void SetVisible(bool isVisible) { SetCarouselState(isVisible, isVisible); }
  void SetCarouselState(bool isShown, bool isInteractable);
  void SetAnchoredPosition(Vec2 position) { RectTransform()->SetAnchoredPosition(position); }

  // Empty until the store has a price for it.
  static std::string ResolvePriceText(ProductName product);

 private:
  // Asks the store anew each time; run by Setup, and again when the store becomes ready.
  void RefreshPrice() { priceText->SetText(ResolvePriceText(_product)); }

  // None until Setup.
  ProductName _product = ProductName::None;
};

}  // namespace pondero
