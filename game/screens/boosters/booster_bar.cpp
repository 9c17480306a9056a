/*
 * Draws the booster buttons and keeps their counts in step with the stock. A change in the stock
 * or in the pending reward flights leads to RefreshCounts, which pushes a number into each button,
 * while Refresh sets the locks from a level number first. A button repaints its badge from its
 * stored lock and count, so the two can be set in either order. The mirror holds no link to the
 * bar: it copies state and place only when Follow is called.
 */
#include "game/screens/boosters/booster_bar.h"

#include "engine/ui/layout/layout.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/extras/flights/reward_flight_pending.h"
#include "game/extras/flights/reward_flight_target.h"
#include "game/extras/tutorials/tutorial_target.h"
#include "game/screens/boosters/booster_locks.h"

namespace pondero {
namespace {

void CopyPlace(const Ref<Object>& from, const Ref<Object>& to) {
  const Ref<Rect> source = Rect::Of(from), copy = Rect::Of(to);
  copy->SetAnchors(source->GetAnchors());
  copy->SetPivot(source->Pivot());
  copy->SetSize(source->Size());
  copy->SetAnchoredPosition(source->AnchoredPosition());
}

void CatchFlights(const Ref<BoosterBarButton>& button, BoosterType type) {
  RewardFlightTarget::Attach(button, RewardKinds::Of(type), button->IconRect());
}

}  // namespace

REGISTER_COMPONENT(BoosterBarButton);
REGISTER_COMPONENT(BoosterBar);
REGISTER_COMPONENT(BoosterBarMirror);

void BoosterBarButton::SetLocked(bool locked) {
  _locked = locked;
  // A button without a locked picture keeps the unlocked one, and then only the optional lock
  // badge and the hidden count show the lock.
  icon->image = locked && lockedSprite ? lockedSprite : unlockedSprite;
  if (lockBadge) lockBadge->SetActive(locked);
  RenderBadge();
}

void BoosterBarButton::SetCount(int count) {
  _count = count;
  RenderBadge();
}

void BoosterBarButton::RenderBadge() {
  // The empty look belongs to unlocked buttons alone. Unlocked with 0 shows the empty sprite and
  // no text, unlocked with 3 shows "3", and a locked button hides the badge whatever its count.
  const bool isEmpty = !_locked && _count < 1;
  countBadge->SetActive(!_locked);
  countBadge->image = isEmpty ? emptySprite : countSprite;
  countText->SetActive(!isEmpty);
  countText->SetText(isEmpty ? "" : std::to_string(std::max(_count, 0)));
}

void BoosterBarButton::CopyFrom(const Ref<BoosterBarButton>& source) {
  SetLocked(source->Locked());
  SetCount(source->Count());
  CopyPlace(source, this);
}

void BoosterBar::OnCreate() {
  TutorialTarget::Attach(hintButton, BoosterTutorialIds::BarHintTarget);
  TutorialTarget::Attach(superHintButton, BoosterTutorialIds::BarSuperHintTarget);
  TutorialTarget::Attach(skipButton, BoosterTutorialIds::BarSkipTarget);
  for (const BoosterType type : BoosterIds::All) CatchFlights(ButtonFor(type), type);
  On(GameServices::Get<BoosterStockManager>().OnCountChanged, [this] { RefreshCounts(); });
  On(RewardFlightPending::Changed, [this] { RefreshCounts(); });
}

Ref<BoosterBarButton> BoosterBar::ButtonFor(BoosterType type) const {
  return ForBooster(type, hintButton, superHintButton, skipButton);
}

void BoosterBar::Refresh(int progressionLevelNo) {
  // The unlock level itself counts as unlocked: a booster set to 5 is locked at level 4 and open
  // at 5.
  for (const BoosterType type : BoosterIds::All)
    ButtonFor(type)->SetLocked(progressionLevelNo < BoosterLocks::UnlockLevelFor(type));
  RefreshCounts();
}

void BoosterBar::RefreshCounts() {
  for (const BoosterType type : BoosterIds::All) {
    const int stock = GameServices::Get<BoosterStockManager>().Get(type);
    ButtonFor(type)->SetCount(RewardFlightPending::Shown(RewardKinds::Of(type), stock));
  }
}

void BoosterBarMirror::OnCreate() {
  CatchFlights(hint, BoosterType::Hint);
  CatchFlights(superHint, BoosterType::SuperHint);
}

void BoosterBarMirror::Follow(const Ref<BoosterBar>& bar, bool isSuperHintShown) {
  // The layout is rebuilt first so that the sizes and positions copied below are current ones.
  RebuildLayout(bar);
  CopyPlace(bar, this);
  hint->CopyFrom(bar->hintButton);
  superHint->SetActive(isSuperHintShown);
  if (isSuperHintShown) superHint->CopyFrom(bar->superHintButton);
}

}  // namespace pondero
