#include "levels/022/street.h"

#include <cmath>

namespace pondero {

void Level22Street::StartLooping() {
  StopLooping();
  const float left = leftPoint->Position().x, right = rightPoint->Position().x;
  for (auto thing : movingObjectsContainer->Children()) {
    const auto scrollFrom = [&](float x) {
      return MoveX(thing, left, std::abs(x - left) / speed).SetEase(Ease::Linear);
    };
    const auto comeRound = [this, thing, right] {
      thing->SetX(right);
      if (thing == itemPoint) ActivateAnItem();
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

void Level22Street::DeactivateAllItems() {
  for (auto item : itemPoint->Children()) item->Hide();
}

void Level22Street::ActivateAnItem() {
  if (_itemOnDrag) return;
  DeactivateAllItems();
  const bool useful = itemCounter++ % failItemAmountList[stage] == 0;
  Ref<Object> item = useful ? successItemList[stage] : failItemList[PickFailItemIndex()];
  // The banana comes in its trash can.
  while (item->Parent() != itemPoint) item = item->Parent();
  item->Show();
}

int Level22Street::PickFailItemIndex() {
  int index = 0;
  do {
    index = Random::Range(0, failItemList.Count());
  } while (index == lastPickedFailedItemIndex && failItemList.Count() > 1);
  return lastPickedFailedItemIndex = index;
}

void Level22Street::RegisterForItemOnDrag() {
  for (const auto& items : {successItemList, failItemList}) {
    for (auto item : items) {
      const auto carry = [this, item, home = item->Parent()](bool carried) {
        item->SetParent(carried ? itemNoMoveContainer : home);
        item->Child(0)->Get<BoxCollider>()->SetEnabled(carried);
        _itemOnDrag = carried;
      };
      On(item->onDragStarted, [carry] { carry(true); });
      On(item->onDragEnded, [carry] { carry(false); });
    }
  }
}

}  // namespace pondero
