/*
 * Declares the view of a single item and the component that repeats it along a card. The described
 * fields supply the templates and the looks, the private lists hold the clones made from them, and
 * Refresh brings the two together. The label functions are static and depend only on their
 * arguments and the player's language.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/economy/store/product.h"

namespace pondero {

// One item on an offer card.
class IapOfferContentSlotView final : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> label;
  Ref<Object> lockBadge;
  FIELDS(Component, icon, label, lockBadge)

  void Apply(const Picture& picture, Vec2 iconSize, std::string text, bool showLockBadge);
};

// Lines up the items of a product, with a plus between each two.
class IapOfferCardContentSetter final : public Component {
 public:
  enum class LabelMode { Hidden, AmountFormat, DurationMinutes, StaticLabel };

  // The look of one type of item. Refresh searches by ItemType and takes the first match, so a
  // second entry for the same type has no effect.
  struct ItemVisual {
    PurchaseItemType ItemType = PurchaseItemType::None;
    Picture Icon;
    Vec2 IconSize{144, 132};
    // Decides which of the next two fields is used; with the default the label stays empty.
    LabelMode labelMode = LabelMode::Hidden;
    std::string amountFormat = "\u00d7{0}";
    LocalizedString staticLabel;
    bool ShowLockBadge = false;
    void DescribeFields(Fields& fields);
  };

  Ref<Object> contentRoot;
  // Only cloned, never filled itself; the same goes for plusTemplate.
  Ref<IapOfferContentSlotView> slotTemplate;
  Ref<Object> plusTemplate;
  List<ItemVisual> itemVisuals;  // An item without one is left out.
  FIELDS(Component, contentRoot, slotTemplate, plusTemplate, itemVisuals)

  void Refresh(ProductName product);

  // "2h", "90 min", in the player's language.
  static std::string FormatDurationMinutes(int minutes);
  static std::string ResolveAmountText(std::string_view format, int amount);
  static std::string ResolveLabel(const ItemVisual& visual, int amount);

 private:
  Ref<IapOfferContentSlotView> GetOrCreateSlot(int index);
  void ApplySeparators(int slotCount);
  void ApplySiblingOrder(int slotCount);

  // Grows and never shrinks; slots past the current number of items are inactive.
  List<Ref<IapOfferContentSlotView>> _slots;
  // The plus at index i stands between slots i and i + 1.
  List<Ref<Object>> _separators;
};
ENUM_NAMES(IapOfferCardContentSetter::LabelMode, Hidden, AmountFormat, DurationMinutes, StaticLabel)

}  // namespace pondero
