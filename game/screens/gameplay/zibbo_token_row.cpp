/*
 * Picks how many slots at the end of the list a level uses and spreads them around the middle; the
 * other calls work on those slots, so InitializeZibboTokens has to run first.
 */
#include "game/screens/gameplay/zibbo_token_row.h"

#include "engine/ui/mirrored.h"
#include "engine/ui/rect.h"

namespace pondero {

REGISTER_COMPONENT(ZibboTokenRow);

void ZibboTokenRow::InitializeZibboTokens(int activeCount, int maxVisibleCount) {
  _maxVisibleZibboTokens = Clamp(maxVisibleCount, 0, SlotCount());
  _firstVisibleZibboTokenIndex = SlotCount() - _maxVisibleZibboTokens;
  // The first token to go is the first in reading order.
  const float onwards = ReadingDirection::IsRightToLeft() ? -spacing : spacing;
  for (int i = 0; i < SlotCount(); ++i) {
    const Ref<ZibboTokenView>& slot = zibboTokenViews[i];
    const int place = i - _firstVisibleZibboTokenIndex;
    slot->Init(place < _maxVisibleZibboTokens - activeCount);
    slot->SetActive(place >= 0);
    // Centres the visible tokens on 0: three sit at -1, 0 and 1 spacings, four at -1.5, -0.5, 0.5
    // and 1.5.
    const float fromMiddle = static_cast<float>(2 * place - (_maxVisibleZibboTokens - 1)) / 2;
    Rect::Of(slot)->SetAnchoredPosition({fromMiddle * onwards, 0});
  }
}

Task<> ZibboTokenRow::ConsumeAsync(int newTokenCount, std::function<Tween()> shake) {
  // The count is what is left after the loss. With 5 slots, 3 of them visible, a new count of 2
  // crosses out index 5 - 2 - 1 = 2, the first visible one. A count outside the visible row does
  // nothing.
  if (newTokenCount < 0 || newTokenCount >= _maxVisibleZibboTokens) return CompletedTask();
  return zibboTokenViews[SlotCount() - newTokenCount - 1]->ConsumeAsync(std::move(shake));
}

Task<> ZibboTokenRow::RestoreAsync() { return ForEachVisible(&ZibboTokenView::RestoreAsync); }

Task<> ZibboTokenRow::FallAsync(float duration) {
  return ForEachVisible([=](ZibboTokenView& slot) { return slot.FallAsync(duration); });
}

Task<> ZibboTokenRow::ForEachVisible(const std::function<Task<>(ZibboTokenView&)>& action) {
  std::vector<AnyTask> tasks;
  for (int i = 0; i < _maxVisibleZibboTokens; ++i) {
    tasks.push_back(action(*zibboTokenViews[_firstVisibleZibboTokenIndex + i]));
  }
  return WhenAll(std::move(tasks));
}

}  // namespace pondero
