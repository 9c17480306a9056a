/*
 * Draws reward lines and the bubble that holds them over a chest. The list view keeps a pool of
 * cloned item views and records which rects and icons are in use after each Render. The bubble
 * renders its list first, lays itself out, and only then places itself and its arrow, because the
 * placement depends on the resulting size.
 */
#include "game/arena/ui/reward_views.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/ui/layout/layout.h"
#include "game/arena/ui/arena_format.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaRewardItemView);
REGISTER_COMPONENT(ZibboArenaRewardListView);
REGISTER_COMPONENT(ZibboArenaRewardBubble);

void ZibboArenaRewardItemView::Render(const ZibboArenaRewardDisplayEntry& entry) {
  using K = ZibboArenaRewardDisplayKind;
  bulbIcon->SetActive(entry.Kind == K::Bulb);
  livesIcon->SetActive(entry.Kind == K::Lives);
  hintIcon->SetActive(entry.Kind == K::Hint);
  superHintIcon->SetActive(entry.Kind == K::SuperHint);
  skipIcon->SetActive(entry.Kind == K::Skip);
  // Bulbs have a label of their own; just one of the two labels is active, and it gets the text.
  const bool isBulb = entry.Kind == K::Bulb;
  bulbAmountText->GetObject()->SetActive(isBulb);
  amountText->GetObject()->SetActive(!isBulb);
  (isBulb ? bulbAmountText : amountText)
      ->SetText(ZibboArenaFormat::RewardAmount(entry, ZibboArenaFormat::LocalDurationUnits()));
}

void ZibboArenaRewardListView::Render(const ZibboArenaRewardLines& entries) {
  itemTemplate->GetObject()->SetActive(false);
  while (_items.Count() < entries.Count()) _items.push_back(Clone(itemTemplate, container));
  // Both lookups describe the latest Render only, so they are rebuilt from nothing. After five
  // entries and then two, the pool still has five views, three of them hidden, while Lines has
  // two.
  _lines.clear();
  _icons.clear();
  for (int i = 0; i < _items.Count(); ++i) {
    const Ref<ZibboArenaRewardItemView>& view = _items[i];
    view->GetObject()->SetActive(i < entries.Count());
    if (i >= entries.Count()) continue;
    view->Render(entries[i]);
    _lines.push_back(Rect::Of(view->GetObject()));
    _icons[entries[i].Kind] = view->IconArea();
  }
}

// Gives an empty Ref for a kind that the last Render did not show, so callers must test it.
Ref<Rect> ZibboArenaRewardListView::IconOf(ZibboArenaRewardDisplayKind kind) const {
  const auto found = _icons.find(kind);
  return found == _icons.end() ? Ref<Rect>() : found->second;
}

void ZibboArenaRewardListView::RebuildLayout() { engine::RebuildLayout(container->GetObject()); }

void ZibboArenaRewardBubble::Show(const Ref<Rect>& chest, const ZibboArenaRewardLines& entries) {
  // Remembered so that Update ignores the very tap that opened the bubble, if it is seen in the
  // same frame.
  _shownFrame = Time::Frame();
  GetObject()->SetActive(true);
  rewards->Render(entries);
  engine::RebuildLayout(GetObject());
  const Ref<Rect> parent = Rect::Of(GetObject()->Parent());
  const Box corners = chest->WorldBox();
  // The anchor is the middle of the chest's top edge, brought into the parent's space below.
  const Vec3 anchorWorld{(corners.min.x + corners.max.x) / 2, corners.max.y, 0};
  const Vec2 anchor = parent->ToLocal(anchorWorld);
  const Box parentBox = parent->LocalBox();
  const float centreX = (parentBox.min.x + parentBox.max.x) / 2;
  // The bubble itself stays centred across the parent and takes only its height from the chest;
  // the arrow does the sideways pointing.
  GetObject()->SetLocalPosition({centreX, anchor.y, 0});
  // How far the arrow may leave the centre. Width 400, margin 16 and arrow 40 give 200 - 16 - 20 =
  // 164, so a chest 190 to the right puts the arrow at 164. The floor of 0 keeps the clamp's
  // bounds in order for a narrow bubble.
  const float reach = std::max(0.0f, GetRect()->Width() / 2 - edgeMargin - arrow->Width() / 2);
  arrow->SetAnchoredPosition(
      {std::clamp(anchor.x - centreX, -reach, reach), arrow->AnchoredPosition().y});
}

bool ZibboArenaRewardBubble::IsOverBubble(Vec2 screenPoint) const {
  return GetRect()->ContainsScreenPoint(screenPoint);
}

void ZibboArenaRewardBubble::Update() {
  if (!Input::PointerWentDown() || Time::Frame() == _shownFrame) return;
  if (!IsOverBubble(Input::PointerPosition())) Hide();
}

}  // namespace pondero
