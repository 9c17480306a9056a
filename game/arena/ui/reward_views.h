#pragma once

#include <map>

#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "game/arena/ui/reward_display.h"
#include "game/libs/prelude.h"

namespace pondero {

// One reward line: its kind's icon and its amount.
class ZibboArenaRewardItemView final : public Component {
 public:
  Ref<Label> amountText, bulbAmountText;
  Ref<Object> bulbIcon, livesIcon, hintIcon, superHintIcon, skipIcon;
  Ref<Rect> iconArea;
  FIELDS(Component, amountText, bulbAmountText, bulbIcon, livesIcon, hintIcon, superHintIcon,
         skipIcon, iconArea)

  void Render(const ZibboArenaRewardDisplayEntry& entry);
  Ref<Rect> IconArea() const { return iconArea; }
};

// Reward lines made from a template as needed, kept for good.
class ZibboArenaRewardListView final : public Component {
 public:
  Ref<ZibboArenaRewardItemView> itemTemplate;
  Ref<Rect> container;
  FIELDS(Component, itemTemplate, container)

  void Render(const ZibboArenaRewardLines& entries);
  const List<Ref<Rect>>& Lines() const { return _lines; }
  Vec3 LineScale() const { return itemTemplate->GetObject()->Scale(); }
  Ref<Rect> IconOf(ZibboArenaRewardDisplayKind kind) const;
  void RebuildLayout();
  int PooledCount() const { return _items.Count(); }

 private:
  List<Ref<ZibboArenaRewardItemView>> _items;
  List<Ref<Rect>> _lines;
  std::map<ZibboArenaRewardDisplayKind, Ref<Rect>> _icons;
};

// A speech bubble over a board row's chest with that rank's rewards; a tap elsewhere hides it.
class ZibboArenaRewardBubble final : public Component {
 public:
  Ref<ZibboArenaRewardListView> rewards;
  Ref<Rect> arrow;
  float edgeMargin = 16;
  FIELDS(Component, rewards, arrow, edgeMargin)

  void Show(const Ref<Rect>& chest, const ZibboArenaRewardLines& entries);
  void Hide() { GetObject()->SetActive(false); }
  bool IsOverBubble(Vec2 screenPoint) const;
  Ref<Rect> GetRect() const { return Rect::Of(GetObject()); }
  void Update() override;

 private:
  int64_t _shownFrame = -1;
};

}  // namespace pondero
