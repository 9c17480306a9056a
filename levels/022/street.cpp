/*
 * Scrolls every child of the container leftwards at one speed and sends it round again from the
 * right. When one of the two item places comes round, it swaps its item, counting turns to decide
 * between the useful item and a random failing one. A drag takes the item out of its place and
 * freezes these swaps until it ends.
 */
#include "levels/022/street.h"

#include <cmath>
#include <memory>
#include <vector>

namespace pondero {

void Level22Street::StartLooping() {
  StopLooping();
  const float left = leftPoint->Position().x, right = rightPoint->Position().x;
  for (auto thing : movingObjectsContainer->Children()) {
    // Time is distance over speed, so all things keep the same pace: at speed 2, 14 units take 7
    // seconds. The speed must be above zero.
    const auto scrollFrom = [&](float x) {
      return MoveX(thing, left, std::abs(x - left) / speed).SetEase(Ease::Linear);
    };
    // This runs on every later lap, long after StartLooping has returned, so it captures by value;
    // scrollFrom is only called here and may use references.
    const auto comeRound = [this, thing, right] {
      thing->SetX(right);
      if (IsItemPoint(thing)) ActivateAnItem(thing);
    };
    _activeSequences.push_back(
        Sequence()
            .Append(scrollFrom(thing->Position().x))
            .Append(Sequence().Call(comeRound).Append(scrollFrom(right)).SetLoops(kForever)));
  }
}

void Level22Street::StopLooping() {
  for (Tween& scroll : _activeSequences) scroll.Kill();
  _activeSequences.clear();
}

bool Level22Street::IsItemPoint(const Ref<Object>& point) const {
  return point == itemPoint || point == nextItemPoint;
}

void Level22Street::ActivateAnItem(const Ref<Object>& point) {
  // A swap now could fill the place whose item is in the player's hand, and letting go would put
  // two there. The turn isn't counted either.
  if (_itemOnDrag) return;
  Ref<Object> leaving;
  for (auto item : point->Children()) {
    if (item->IsActiveSelf()) leaving = item;
    item->Hide();
  }
  // The old count is tested: from 1, with every third useful, turns 1 and 2 fail and turn 3 is
  // useful. Both places share the count.
  const bool useful = itemCounter++ % failItemAmountList[stage] == 0;
  Ref<Object> item = useful ? successItemList[stage] : failItemList[PickFailItemIndex(leaving)];
  // The banana comes in its trash can.
  while (!IsItemPoint(item->Parent())) item = item->Parent();
  if (item->Parent() != point) {
    item->SetParent(point);
    item->SetLocalPosition({});
  }
  item->Show();
}

// Never what the other place shows now, nor what this one brought last time round, nor the last
// one picked, while any other is left.
int Level22Street::PickFailItemIndex(const Ref<Object>& leaving) {
  std::vector<int> free;
  for (int index = 0; index < failItemList.Count(); ++index) {
    // The caller has already hidden this place's items, so an active one belongs to the other
    // place, and `leaving` has to be passed in.
    const Ref<Object> item = failItemList[index]->GetObject();
    if (index != lastPickedFailedItemIndex && !item->IsActiveSelf() && item != leaving)
      free.push_back(index);
  }
  const int index = free.empty() ? Random::Range(0, failItemList.Count())
                                 : free[Random::Range(0, static_cast<int>(free.size()))];
  return lastPickedFailedItemIndex = index;
}

void Level22Street::RegisterForItemOnDrag() {
  for (const auto& items : {successItemList, failItemList}) {
    // The start and end handlers hold separate copies of this lambda; the shared pointer lets the
    // end find the home that the start stored.
    for (auto item : items) {
      // Let go, it rides on with the place that brought it.
      const auto carry = [this, item, home = std::make_shared<Ref<Object>>()](bool carried) {
        if (carried) *home = item->Parent();
        item->SetParent(carried ? itemNoMoveContainer : *home);
        // The collider is on only while carried, so an item riding past sets nothing off.
        item->Child(0)->Get<BoxCollider>()->SetEnabled(carried);
        _itemOnDrag = carried;
      };
      On(item->onDragStarted, [carry] { carry(true); });
      On(item->onDragEnded, [carry] { carry(false); });
    }
  }
}

}  // namespace pondero
