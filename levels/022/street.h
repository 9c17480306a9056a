#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// A street that scrolls past and brings its items in turn; every few, the useful one. Two places
// ride it a little apart, so that as one item passes the next already peeks in at the card's edge.
class Level22Street : public Stage {
 protected:
  Ref<Object> leftPoint, rightPoint, movingObjectsContainer, itemPoint, nextItemPoint,
      itemNoMoveContainer;
  float speed = 1;
  int stage = 0;  // picks this stage's entry of `failItemAmountList` and `successItemList`
  int itemCounter = 1;
  int lastPickedFailedItemIndex = -1;
  List<int> failItemAmountList{3, 4, 5};
  List<Ref<Dragger>> successItemList, failItemList;
  FIELDS(Stage, leftPoint, rightPoint, movingObjectsContainer, itemPoint, nextItemPoint,
         itemNoMoveContainer, speed, stage, itemCounter, lastPickedFailedItemIndex,
         failItemAmountList, successItemList, failItemList)

  void StartLooping();
  void StopLooping();
  // The next item in turn rides in at `point`, in place of what it brought before.
  void ActivateAnItem(const Ref<Object>& point);
  void RegisterForItemOnDrag();

 private:
  bool IsItemPoint(const Ref<Object>& point) const;
  int PickFailItemIndex(const Ref<Object>& leaving);  // what the place brought last time

  List<Tween> _activeSequences;
  bool _itemOnDrag = false;
};

}  // namespace pondero
