/*
 * Shows a stage's hints as rows and spends boosters to open them. Initialize builds the rows for a
 * level, stage and language, and RefreshView then sets what is open, which row is next, the badges
 * and the list height. A tap goes through UseBooster to UseBoosterAsync, which warns, does
 * nothing, spends or offers a purchase. Spending ends in OpenHints, which unlocks through
 * LevelManager and refreshes the view. The counts rely on _built and _totalHintCount, so
 * Initialize has to come before them.
 */
#include "game/screens/hints/hints_popup.h"

#include "engine/base/scope_exit.h"
#include "engine/storage/settings.h"
#include "engine/ui/layout/layout.h"
#include "game/core/helpers/scroll_rect_extensions.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_free_use.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/extras/flights/reward_flight_pending.h"
#include "game/extras/tutorials/tutorial_target.h"
#include "game/level/level_manager.h"
#include "game/level/stage/stage_hints.h"
#include "game/screens/boosters/booster_locks.h"
#include "game/screens/boosters/booster_offer_popup.h"
#include "game/screens/boosters/booster_pack_flight.h"

namespace pondero {

using namespace HintPanelRules;

REGISTER_COMPONENT(HintsPopup);

void HintsPopup::OnCreate() {
  PopupBase::OnCreate();
  On(unlockAllHintsButton->OnClicked, [this] { UseBooster(BoosterType::SuperHint); });
  TutorialTarget::Attach(unlockAllHintsButton, BoosterTutorialIds::UnlockAllHintsTarget);

  On(GameServices::Get<BoosterStockManager>().OnCountChanged, [this] { RefreshBarMirror(); });
  On(RewardFlightPending::Changed, [this] { RefreshBarMirror(); });
  // A free use changes prices, not which hints are open, so the badges are enough here. When the
  // free use is for single hints, the row it would open is also scrolled into view.
  On(BoosterFreeUse::Changed, [this] {
    if (!IsVisible()) return;
    RefreshCostBadges();
    if (BoosterFreeUse::IsOpen(BoosterType::Hint)) BringRowIntoView(_nextRowIndex);
  });
}

Task<> HintsPopup::InitializeAndShow(int stageNo, bool skipAnimations) {
  // The rows must exist before the popup appears, since becoming visible runs RefreshView over
  // them.
  Initialize(stageNo);
  return SetActivationStateAsync(true, skipAnimations);
}

void HintsPopup::OnVisibilityChanged(bool isVisible) {
  if (isVisible) RefreshView();
}

void HintsPopup::Initialize(int stageNo) {
  const BuildKey key{LevelManager::CurrentLevelID(), stageNo,
                     LocalizationHelper::SavedLanguageCode(),
                     LevelManager::AreAllHintsUnlockedForCurrentLevel()};
  // The key is stored in either case. If it equals the old one, the rows, their pictures and the
  // scroll position stay as they were.
  if (std::exchange(_built, key) == key) return;

  const List<std::string> hints = LocalizationHelper::GetLocalizedHintList(key.levelId, stageNo);
  _totalHintCount = hints.Count();
  while (_unlockHintButtons.Count() < _totalHintCount) AddRow();
  // Rows are reused and spare ones hidden: after a stage with 5 hints, one with 3 hides the rows
  // at index 3 and 4. Each row starts closed here, and RefreshView opens those already unlocked.
  for (int i = 0; i < _unlockHintButtons.Count(); ++i) {
    _unlockHintButtons[i]->SetActive(i < _totalHintCount);
    if (i < _totalHintCount) _unlockHintButtons[i]->SetConfigs(false, hints[i]);
  }
  scrollRect->SetOffset(0);
}

void HintsPopup::AddRow() {
  const auto row = unlockHintButtonPrefab.Instantiate(scrollRect->content)->Get<UnlockHintButton>();
  _unlockHintButtons.push_back(row);
  row->SetName(fmt::format("hint{}", _unlockHintButtons.size()));
  Localize(row->numberText, "hints.row", _unlockHintButtons.size());
  On(row->OnClicked, [this] { UseBooster(BoosterType::Hint); });
}

int HintsPopup::CurrentUnlockedCount() const {
  return StageHints::ResolveUnlockedCount(LevelManager::AreAllHintsUnlockedForCurrentLevel(),
                                          LevelManager::GetUnlockedHintCount(_built.stageNo),
                                          _totalHintCount);
}

int HintsPopup::RemainingHintCount() const {
  return StageHints::RemainingHintCount(CurrentUnlockedCount(), _totalHintCount);
}

void HintsPopup::RefreshView() {
  RefreshBarMirror();
  const bool offersAll =
      !BoosterLocks::IsLocked(BoosterType::SuperHint) && RemainingHintCount() > 0;
  unlockAllHintsButton->SetActive(offersAll);
  listTopSpacer->SetActive(!offersAll);
  noHintsNote->SetActive(_totalHintCount == 0);

  const int unlocked = CurrentUnlockedCount();
  // The unlocked count is also the index of the next row: with 2 of 5 open, row 2 is next. It is
  // set before RefreshCostBadges, which reads it.
  _nextRowIndex =
      NextRowIndex(unlocked, _totalHintCount, BoosterLocks::IsLocked(BoosterType::Hint));
  for (int i = 0; i < _unlockHintButtons.Count(); ++i) {
    const Ref<UnlockHintButton>& row = _unlockHintButtons[i];
    // Passes no hint, so the row keeps its text or picture. This comes before FitHintRows because
    // the box shown decides how tall the row is.
    row->SetConfigs(i < unlocked);
    row->SetLockShown(i != _nextRowIndex);
    TutorialTarget::Attach(row, i == _nextRowIndex ? BoosterTutorialIds::NextHintRowTarget : "");
  }
  RefreshCostBadges();

  // The list is as tall as its rows, until they no longer fit even with smaller letters.
  const float rows = FitHintRows(_unlockHintButtons, scrollRect->content, maxListHeight);
  // With a maximum of 720, rows that take 500 give a list of 500, while rows that still take 900
  // at the smallest letters give 720 and are scrolled.
  scrollRect->GetRect()->SetSize(Axis::Vertical, std::min(rows, maxListHeight));
  RebuildLayout(DisplayStateChangeAnimContainer);
}

void HintsPopup::RefreshBarMirror() {
  if (!IsVisible()) return;
  boosterBar->Refresh(BoosterLocks::ProgressionLevelNo());
  barMirror->Follow(boosterBar, !BoosterLocks::IsLocked(BoosterType::SuperHint));
}

void HintsPopup::RefreshCostBadges() {
  unlockAllHintsButton->SetCostBadgeShown(!BoosterFreeUse::IsOpen(BoosterType::SuperHint));
  const bool isHintFree = BoosterFreeUse::IsOpen(BoosterType::Hint);
  for (int i = 0; i < _unlockHintButtons.Count(); ++i)
    _unlockHintButtons[i]->SetCostBadgeShown(ShowsRowCostBadge(i, _nextRowIndex, isHintFree));
}

void HintsPopup::BringRowIntoView(int index) {
  if (index >= 0 && index < _totalHintCount)
    ScrollRectExtensions::ScrollIntoView(scrollRect, Rect::Of(_unlockHintButtons[index]));
}

// Last stop for errors, as the click handlers drop the task. The call sits inside the try, so an
// exception thrown before UseBoosterAsync returns its task is caught too.
Task<> HintsPopup::UseBooster(BoosterType booster) {
  try {
    co_await UseBoosterAsync(booster);
  } catch (const std::exception& error) {
    Log::Error("{} failed: {}", booster == BoosterType::Hint ? "UnlockNextHint" : "UseSuperHint",
               error.what());
  }
}

Task<> HintsPopup::UseBoosterAsync(BoosterType booster) {
  auto& stock = GameServices::Get<BoosterStockManager>();
  // With a stock of 0 and an open free use this gives 1, which leads to Spend and not to Offer.
  const int available = StockForDecision(stock.Get(booster), BoosterFreeUse::IsOpen(booster));
  const int remaining = RemainingHintCount();
  switch (ResolveBoosterAction(BoosterLocks::IsLocked(booster), available, remaining)) {
    case BoosterAction::Locked:
      return BoosterLocks::ShowUnlockWarningAsync(booster);
    case BoosterAction::NothingToUnlock:
      return {};
    case BoosterAction::Spend:
      // The free use goes first, and the stock is touched just when there was none to consume. If
      // neither can pay, the tap ends in the offer below.
      if (!BoosterFreeUse::TryConsume(booster) && !stock.TrySpend(booster, kSource)) break;
      OpenHints(booster == BoosterType::Hint ? 1 : remaining);
      return {};
    case BoosterAction::Offer:
      break;
  }
  return OfferAsync(booster);
}

// After a purchase the whole decision runs again, with stock, lock and remaining hints read anew.
// Reopening uses the stage the rows were built for and skips the animation.
Task<> HintsPopup::OfferAsync(BoosterType booster) {
  return BoosterOffers::ShowAsync(
      {.booster = booster,
       .source = kSource,
       .host = this,
       .reopenHost = [this] { return InitializeAndShow(_built.stageNo, true); },
       .onPurchased = [this, booster] { return UseBoosterAsync(booster); },
       .useTarget = [this, booster] { return UseTarget(booster); }});
}

Ref<Object> HintsPopup::UseTarget(BoosterType booster) {
  Ref<HintPanelButton> button = unlockAllHintsButton;
  if (booster == BoosterType::Hint) {
    // No row can be opened next, so there is no target; the index is -1 and must not reach the
    // list below.
    if (_nextRowIndex == kNoRow) return {};
    BringRowIntoView(_nextRowIndex);
    button = _unlockHintButtons[_nextRowIndex];
  }
  return BoosterPackFlight::UseTarget(button->boosterIcon, button);
}

void HintsPopup::OpenHints(int count) {
  // The booster has been spent, so whatever was opened is saved and shown, also after a failure.
  const ScopeExit show([this, firstOpened = CurrentUnlockedCount()] {
    try {
      Settings::Flush();
      RefreshView();
      BringRowIntoView(firstOpened);
    } catch (const std::exception& error) {
      Log::Error("UseSuperHint refresh failed after the hints were opened: {0}", error.what());
    }
  });
  // The unlocked count was captured before this loop, so it is the index of the first hint opened
  // here. With 2 of 5 open, a super hint unlocks 3 more and the list scrolls to row 2.
  for (int i = 0; i < count; ++i) LevelManager::UnlockNextHint(_built.stageNo, false);
}

}  // namespace pondero
