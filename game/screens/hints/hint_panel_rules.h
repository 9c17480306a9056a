#pragma once

#include <algorithm>

// What the hint panel shows, and what a tap on it does.
namespace pondero::HintPanelRules {

inline constexpr int kNoRow = -1;

enum class BoosterAction { Locked, NothingToUnlock, Offer, Spend };

// An open free use counts as one booster.
inline int StockForDecision(int stock, bool freeUseOpen) {
  return freeUseOpen ? std::max(stock, 1) : stock;
}

inline BoosterAction ResolveBoosterAction(bool isLocked, int boosterCount, int remainingHintCount) {
  if (isLocked) return BoosterAction::Locked;
  if (remainingHintCount < 1) return BoosterAction::NothingToUnlock;
  return boosterCount > 0 ? BoosterAction::Spend : BoosterAction::Offer;
}

// The row that the next hint booster opens. Every other closed row shows a lock.
inline int NextRowIndex(int unlockedCount, int totalHintCount, bool hintLocked) {
  const int next = std::max(unlockedCount, 0);
  return !hintLocked && next < totalHintCount ? next : kNoRow;
}

inline bool ShowsRowCostBadge(int rowIndex, int nextRowIndex, bool hintFreeUseOpen) {
  return rowIndex != nextRowIndex || !hintFreeUseOpen;
}

}  // namespace pondero::HintPanelRules
