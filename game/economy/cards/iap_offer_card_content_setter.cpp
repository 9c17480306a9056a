/*
 * Fills an offer card with a slot for each item of a product and a plus between neighbours.
 * Refresh finds the visual for each item, fills the slots from the front, hides those left over,
 * and then sets the pluses and the order of them all. Slots and pluses are cloned when first
 * needed and kept, so a card that goes from three items to two hides one slot and reuses the
 * others.
 */
#include "game/economy/cards/iap_offer_card_content_setter.h"

#include "engine/ui/mirrored.h"
#include "game/core/localization/localization.h"
#include "game/core/localization/localization_helper.h"
#include "game/economy/store/store_layer.h"

namespace pondero {

using Setter = IapOfferCardContentSetter;

REGISTER_COMPONENT(IapOfferContentSlotView);
REGISTER_COMPONENT(IapOfferCardContentSetter);

void IapOfferContentSlotView::Apply(const Picture& picture, Vec2 iconSize, std::string text,
                                    bool showLockBadge) {
  icon->image = picture;
  icon->GetRect()->SetSize(iconSize);
  // In a language that reads from the right, an amount beside the Arabic labels of the row takes
  // their faces too, so that "×2,500" and the hours' "2" are drawn alike.
  label->SetFont(ReadingDirection::IsRightToLeft() ? std::string(kRightToLeftFaces) : "");
  label->SetText(std::move(text));
  lockBadge->SetActive(showLockBadge);
}

void Setter::ItemVisual::DescribeFields(Fields& fields) {
  fields.Add("ItemType, Icon, IconSize, labelMode, amountFormat, staticLabel, ShowLockBadge",
             ItemType, Icon, IconSize, labelMode, amountFormat, staticLabel, ShowLockBadge);
}

void Setter::Refresh(ProductName product) {
  // A product that the store does not know gets an empty definition, which leaves the card without
  // items.
  const auto definition = StoreLayer::DefinitionOf(product).value_or(IapProductDefinition{});
  int shown = 0;
  for (const auto& [type, amount] : definition.purchaseItems) {
    const auto visual = std::ranges::find(itemVisuals, type, &ItemVisual::ItemType);
    // Skipped before `shown` goes up, so no gap appears: if the second of three items has no
    // visual, the third takes slot 1.
    if (visual == itemVisuals.end()) continue;
    GetOrCreateSlot(shown++)->Apply(visual->Icon, visual->IconSize, ResolveLabel(*visual, amount),
                                    visual->ShowLockBadge);
  }
  // Also switches slots back on that an earlier, shorter product had hidden.
  for (int i = 0; i < _slots.Count(); ++i) _slots[i]->SetActive(i < shown);
  ApplySeparators(shown);
  ApplySiblingOrder(shown);
}

std::string Setter::FormatDurationMinutes(int minutes) {
  // 120 gives 2 hours, while 90 stays 90 minutes. Without the first test, 0 would be shown as 0
  // hours.
  const bool isWholeHours = minutes >= 60 && minutes % 60 == 0;
  return isWholeHours ? Localized("shop.hours", minutes / 60) : Localized("shop.minutes", minutes);
}

std::string Setter::ResolveAmountText(std::string_view format, int amount) {
  // An empty format shows the bare number. 2500 in "×{0}" becomes "×2,500" in a culture that
  // groups with commas.
  return FillPlaceholders(format.empty() ? "{0}" : format,
                          {LocalizationHelper::CurrentCulture().FormatNumber(amount)});
}

std::string Setter::ResolveLabel(const ItemVisual& visual, int amount) {
  switch (visual.labelMode) {
    case LabelMode::AmountFormat:
      return ResolveAmountText(visual.amountFormat, amount);
    case LabelMode::DurationMinutes:
      return FormatDurationMinutes(amount);
    case LabelMode::StaticLabel:
      return visual.staticLabel.Get();
    // Hidden ends here: the text is empty, but the icon is still shown.
    default:
      return {};
  }
}

Ref<IapOfferContentSlotView> Setter::GetOrCreateSlot(int index) {
  // Adds clones until the index exists. The name takes the count after the push, so slot 0 is
  // called ContentSlot_1.
  while (_slots.Count() <= index) {
    _slots.push_back(Clone(slotTemplate, contentRoot));
    _slots.back()->SetName(fmt::format("ContentSlot_{}", _slots.Count()));
  }
  return _slots[index];
}

// Three slots need two pluses. With no slots the limit is -1, so none is made and those there are
// hidden.
void Setter::ApplySeparators(int slotCount) {
  while (_separators.Count() < slotCount - 1) {
    _separators.push_back(Clone(plusTemplate, contentRoot));
    _separators.back()->SetName(fmt::format("Plus_{}", _separators.Count()));
  }
  for (int i = 0; i < _separators.Count(); ++i) _separators[i]->SetActive(i < slotCount - 1);
}

// Slots take the even places and pluses the odd ones: for three slots, slot 0, plus 0, slot 1,
// plus 1, slot 2. Going upwards matters, as each move pushes back only what comes after it and
// leaves the places already set alone.
void Setter::ApplySiblingOrder(int slotCount) {
  for (int i = 0; i < slotCount; ++i) {
    if (i > 0) _separators[i - 1]->SetSiblingIndex(2 * i - 1);
    _slots[i]->SetSiblingIndex(2 * i);
  }
}

}  // namespace pondero
