/*
 * Keeps the basket's five places and the state of the loose apples for the stages built on it.
 * When an apple is let go, a stage asks IsOverBasket, gets a place from FindNearestFreeSlot, hands
 * it to PlaceInSlot and calls JudgeFullBasketOnce when the returned tween ends. FollowBasket
 * maintains the list of apples that IsOverBasket is given.
 */
#include "levels/084/basket_stage.h"

namespace pondero {

void Level84BasketStage::ClearSlots() {
  _slotOccupied.fill(false);
  _slotToApple.fill({});
  _basketJudged = false;
}

int Level84BasketStage::FindNearestFreeSlot(Vec3 position) const {
  int best = -1;
  float bestDistance = 0;
  // A list shorter than five, or one with a gap, offers fewer places, and such a basket never
  // counts as full.
  for (int i = 0; i < std::min(kSlotCount, static_cast<int>(basketSlots.size())); ++i) {
    if (_slotOccupied[i] || !basketSlots[i]) continue;
    const float distance = (basketSlots[i]->Position() - position).Length();
    // Say place 0 is taken and 1, 2 and 3 are 1.2, 0.7 and 0.7 away: 1 is picked first, 2 replaces
    // it, and 3 does not, being no nearer.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

bool Level84BasketStage::IsInSlot(const Ref<Dragger>& apple) const {
  return std::ranges::find(_slotToApple, apple) != _slotToApple.end();
}

bool Level84BasketStage::IsOverBasket(const Ref<Dragger>& apple,
                                      const std::vector<Ref<Dragger>>& inBasket) const {
  if (std::ranges::find(inBasket, apple) != inBasket.end()) return true;
  const auto area = basketTrigger->GetObject()->Get<Collider>();
  return area && area->OverlapPoint(apple->Position());
}

bool Level84BasketStage::JudgeFullBasketOnce() {
  if (_basketJudged || OccupiedSlotCount() != kSlotCount) return false;
  _basketJudged = true;
  return true;
}

int Level84BasketStage::OccupiedSlotCount() const {
  int count = 0;
  for (int i = 0; i < kSlotCount; ++i) count += _slotOccupied[i] && _slotToApple[i] ? 1 : 0;
  return count;
}

Tween Level84BasketStage::PlaceInSlot(const Ref<Dragger>& apple, int slot, int sortingOrder) {
  apple->Deactivate();
  // Taken at once, not on landing, so an apple let go during the 0.3 seconds of flight is sent to
  // another place. The slot must be a free one, as nothing is checked here.
  _slotOccupied[slot] = true;
  _slotToApple[slot] = apple;
  ++_applesPlacedCount;
  if (const auto sprite = apple->GetObject()->Get<Sprite>()) sprite->order = sortingOrder;
  Play(applePlaceSFX);
  const auto place = basketSlots[slot];
  RegisterTween(Move(apple, place->Position(), 0.3f).SetEase(Ease::OutBack));
  return RegisterTween(Rotate(apple, place->Angles(), 0.3f).SetEase(Ease::OutBack));
}

Tween Level84BasketStage::SlideBack(const Ref<Dragger>& apple, Vec3 position) {
  return RegisterTween(Move(apple, position, 0.3f).SetEase(Ease::OutBack));
}

bool Level84LooseApplesStage::HasWorm(size_t i) const {
  // The list of flags may be shorter than that of apples: those past its end have no worm, nor has
  // a marked apple without a child.
  return i < applesHaveWorms.size() && applesHaveWorms[i] && apples[i]->GetObject()->Child(0);
}

int Level84LooseApplesStage::IndexOf(const Ref<Dragger>& apple) const {
  const auto found = std::ranges::find(apples, apple);
  return found == apples.end() ? -1 : static_cast<int>(found - apples.begin());
}

void Level84LooseApplesStage::PrepareApples() {
  for (size_t i = 0; i < apples.size() && i < kMaxApples; ++i) {
    _appleInitialPositions[i] = apples[i]->Position();
    apples[i]->autoResetPositionOnRelease = false;
    if (HasWorm(i)) apples[i]->GetObject()->Child(0)->Hide();
  }
}

void Level84LooseApplesStage::FollowBasket(std::function<bool(const Ref<Dragger>&)> accepts) {
  On(basketTrigger->onTriggerEnter2D, [this, accepts](Ref<Collider> c) {
    const auto apple = c->GetObject()->Get<Dragger>();
    // A second contact before the apple leaves does not list it twice.
    if (apple && accepts(apple) &&
        std::ranges::find(_applesInBasket, apple) == _applesInBasket.end())
      _applesInBasket.push_back(apple);
  });
  On(basketTrigger->onTriggerExit2D, [this, accepts](Ref<Collider> c) {
    const auto apple = c->GetObject()->Get<Dragger>();
    if (apple && accepts(apple)) std::erase(_applesInBasket, apple);
  });
}

void Level84LooseApplesStage::ShowWorms() {
  bool shown = false;
  for (size_t i = 0; i < apples.size(); ++i) {
    if (!HasWorm(i)) continue;
    apples[i]->GetObject()->Child(0)->Show();
    shown = true;
  }
  if (shown) Play(wormAppearSFX);
}

bool Level84LooseApplesStage::IsWormy(const Ref<Dragger>& apple) const {
  const int i = apple ? IndexOf(apple) : -1;
  return i >= 0 && HasWorm(i);
}

}  // namespace pondero
