#pragma once

#include "game/screens/gameplay/zibbo_token_view.h"

namespace pondero {

// The HUD's row of tokens. A level uses the last slots of the row, and loses them from the left.
class ZibboTokenRow final : public UiActor {
 public:
  List<Ref<ZibboTokenView>> zibboTokenViews;
  float spacing = 96;
  FIELDS(UiActor, zibboTokenViews, spacing)

  int SlotCount() const { return zibboTokenViews.Count(); }
  void InitializeZibboTokens(int activeCount, int maxVisibleCount);
  Task<> ConsumeAsync(int newTokenCount, std::function<Tween()> shake);
  Task<> RestoreAsync();
  Task<> FallAsync(float duration);

 private:
  Task<> ForEachVisible(const std::function<Task<>(ZibboTokenView&)>& action);

  int _maxVisibleZibboTokens = 0;
  int _firstVisibleZibboTokenIndex = 0;
};

}  // namespace pondero
